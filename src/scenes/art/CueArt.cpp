/*
 * Paints a billiard cue and its shadow from formulas alone. Both go through cueOutline(), a signed
 * distance built on the taper in radiusAt(), so the shadow keeps the cue's silhouette. For the
 * cue, a point becomes a fraction t along the length and a height v across it. section() turns
 * these into a flat colour from the chosen row of looks(), leaving the stretch between wrap and
 * joint to forearm(), and lit() then shades that colour as a round rod.
 */
#include "scenes/art/CueArt.h"

#include "scenes/art/Canvas.h"
#include "scenes/art/Colors.h"
#include "scenes/art/Noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

namespace {
using eng::Color;
using eng::Vec2;

enum class Wrap { Wood, Linen, Leather };
enum class Pattern { Points, Tiger, Flames };

// Some colours serve twice: `points` also paints the tiger stripes and the flames, `veneer` rims
// points and flames, and `ring` fills the diamonds. `wrap` has no effect with Wrap::Wood, where
// the butt colour runs on.
struct CueLook {
    Color butt, forearm, points, veneer, wrap;
    Wrap wrapKind;
    Color ring;
    Pattern pattern;
    bool diamonds; ///< inlaid diamonds on the sleeve
};

const Color kBlack = hex(0x141414), kSilver = hex(0xD4D8DC), kGold = hex(0xD9AE4A);
const Color kIvory = hex(0xEFE6CF), kMaple = hex(0xE9CE9C);

// The row index is the look number given to paintCue(), so reordering rows changes which cue a
// number means. A larger kCueLooks needs a new row too.
const std::array<CueLook, kCueLooks>& looks() {
    static const std::array<CueLook, kCueLooks> l = {{
        {hex(0x4B2A17), kMaple, hex(0x4B2A17), kBlack, hex(0x4B2A17), Wrap::Wood, kBlack,
         Pattern::Points, false},
        {hex(0x161210), hex(0x1E1916), kMaple, kSilver, hex(0x1A1A1A), Wrap::Linen, kSilver,
         Pattern::Points, true},
        {hex(0x2A1208), hex(0x7A2E17), kMaple, kBlack, hex(0x181818), Wrap::Leather, kIvory,
         Pattern::Points, false},
        {hex(0x0F2456), hex(0x1C3F8F), kGold, hex(0x0A1433), hex(0x142a5e), Wrap::Linen, kGold,
         Pattern::Points, true},
        {hex(0x0E3B22), hex(0x1A6E3E), kBlack, kIvory, hex(0x151515), Wrap::Leather, kSilver,
         Pattern::Points, true},
        {hex(0x4A0A10), hex(0xB21E2A), kBlack, kSilver, hex(0x161616), Wrap::Linen, kSilver,
         Pattern::Points, false},
        {hex(0x1B1209), hex(0xE08A22), kBlack, kBlack, hex(0x151515), Wrap::Linen, kIvory,
         Pattern::Tiger, false},
        {hex(0x3A2A10), hex(0xE8D7A6), kBlack, kGold, hex(0xA57A45), Wrap::Leather, kGold,
         Pattern::Points, true},
        {hex(0x1E0D33), hex(0x4A1D7A), hex(0xF29A1E), hex(0xFFD65A), hex(0x1A1024), Wrap::Linen,
         kGold, Pattern::Flames, false},
        {hex(0xDDE4EA), hex(0xF4F6F8), hex(0x6FB6E6), kSilver, hex(0x8A9299), Wrap::Linen, kSilver,
         Pattern::Points, true},
    }};
    return l;
}

// Sections along the cue, as fractions of its length from the butt.
constexpr float kBumper = 0.016f, kCap = 0.05f, kSleeve = 0.125f, kWrapEnd = 0.30f;
// All boundaries must keep rising from kBumper to kTipStart, since section() tests them in that
// order. On the 1024 wide picture the joint runs from about 502 to 517.
constexpr float kJoint = 0.49f, kShaft = 0.505f, kFerrule = 0.976f, kTipStart = 0.99f;
constexpr float kRingWidth = 0.005f;
constexpr float kButtRadius = 0.43f, kJointRadius = 0.32f, kTipRadius = 0.19f; ///< of height

/// Half thickness in pixels at fraction t of the length.
float radiusAt(float t, float height) {
    // A straight taper up to the shaft, then a curve whose exponent above 1 keeps the shaft thick
    // at first. At height 40 the radius goes from 17.2 at the butt to 12.8 at kShaft and 7.6 at
    // the tip. t must not exceed 1 by much, but below kShaft pow() is never reached with a
    // negative base.
    const float r = t < kShaft ? kButtRadius + (kJointRadius - kButtRadius) * t / kShaft
                               : kJointRadius + (kTipRadius - kJointRadius) *
                                                    std::pow((t - kShaft) / (1 - kShaft), 1.3f);
    return r * height;
}

Shape cueOutline(Vec2 size, float centreY) {
    return [=](Vec2 p) {
        const float t = std::clamp(p.x / size.x, 0.0f, 1.0f);
        const float r = radiusAt(t, size.y);
        const float across = std::abs(p.y - centreY) - r;
        // Rounded at the butt, nearly square at the tip.
        const float butt = r - glm::length(Vec2(std::max(r - p.x, 0.0f), p.y - centreY));
        // Negative is inside, so max() intersects the parts. Beyond r from the left end, -butt
        // equals `across`, and the rounding changes nothing there.
        const float ends = std::max(-butt, p.x - size.x);
        return std::max(across, ends);
    };
}

bool ring(float t, float at) {
    return t >= at && t < at + kRingWidth;
}

/// The butt's decoration on the forearm at fraction s (0 at the wrap, 1 at the joint) and
/// height v (-1 top to 1 bottom).
Color forearm(const CueLook& look, float s, float v, float x) {
    const float a = std::abs(v);
    if (look.pattern == Pattern::Tiger) {
        // The inner sine bends the stripes as they cross the cue. They repeat about every 29 units
        // of x, and the 0.55 threshold gives them roughly a third of the wood.
        const float stripe = std::sin(x * 0.22f + std::sin(v * 2.6f + x * 0.05f) * 2.2f);
        return stripe > 0.55f ? look.points : look.forearm;
    }
    if (look.pattern == Pattern::Flames) {
        const float tongue = 0.5f + 0.5f * std::sin(v * 9.0f + 1.3f);
        // Reach stays between 0.25 and 0.8 of the forearm, so bare wood is left before the joint.
        // The faster sine only trims the tongues, by up to 40 %.
        const float reach = 0.25f + 0.55f * tongue * (0.8f + 0.2f * std::sin(v * 23.0f));
        if (s < reach - 0.06f) return look.points;
        if (s < reach) return look.veneer;
        return look.forearm;
    }
    // Four points seen from the side: a whole one in the middle, halves at the edges.
    const float half = 0.55f * (1 - s / 0.82f);
    const float edge = std::min(std::abs(a - 0.0f) - half, std::abs(a - 1.0f) - half);
    if (edge < 0) return look.points;
    if (edge < 0.07f) return look.veneer;
    return look.forearm;
}

Color section(const CueLook& look, float t, float v, float x) {
    if (t < kBumper) return hex(0x101010);
    // Rings come before the plain sections because they lie inside them: the one at kSleeve covers
    // the first 0.005 of the wrap and would vanish if the wrap were tested first.
    if (ring(t, kCap - kRingWidth) || ring(t, kSleeve) || ring(t, kWrapEnd) ||
        (t >= kJoint && t < kShaft))
        return t >= kJoint ? kIvory : look.ring;
    if (t < kCap) return shade(look.butt, 0.8f);
    if (t < kSleeve) {
        const float mid = (kCap + kSleeve) / 2;
        // The sum of two scaled distances stays below 1 inside a diamond, 0.018 of the length to
        // either side of the sleeve's middle and 0.45 of the radius up and down.
        const float d = std::abs(t - mid) / 0.018f + std::abs(v) / 0.45f;
        return look.diamonds && d < 1 ? look.ring : look.butt;
    }
    if (t < kWrapEnd) {
        if (look.wrapKind == Wrap::Wood) return look.butt;
        if (look.wrapKind == Wrap::Leather)
            return shade(look.wrap, 0.9f + 0.2f * valueNoise(Vec2(x * 0.5f, v * 8), 21));
        // Two crossing diagonal waves make the weave. Their product lies in -1 to 1, so the shade
        // factor runs from 0.55 to 1.15.
        const float weave = std::sin((x + v * 9) * 1.7f) * std::sin((x - v * 9) * 1.7f);
        return shade(look.wrap, 0.85f + 0.3f * weave);
    }
    if (t < kJoint) return forearm(look, (t - kWrapEnd) / (kJoint - kWrapEnd), v, x);
    if (t < kFerrule) {
        // Noise is stretched about 100 units along x but only a third of the radius across, so the
        // grain runs lengthwise.
        const float grain = fbm(Vec2(x * 0.01f, v * 3.0f), 3, 22);
        return shade(kMaple, 0.9f + 0.16f * grain);
    }
    if (t < kTipStart) return hex(0xF6F3EA);
    return hex(0x3F6FB0); // a chalked tip
}

/// Lights a cylinder from above: v is the height across it, -1 at the top edge.
Color lit(const Color& c, float v) {
    // The surface normal as (up, towards the viewer). Diffuse light peaks near v = -0.65 and is
    // gone at the bottom edge, leaving the 0.38 base; the narrow highlight sits near v = -0.35.
    const Vec2 n(-v, std::sqrt(std::max(0.0f, 1 - v * v)));
    const Vec2 light = glm::normalize(Vec2(0.65f, 0.76f));
    const float diffuse = std::max(0.0f, glm::dot(n, light));
    const float specular =
        std::pow(std::max(0.0f, glm::dot(n, glm::normalize(light + Vec2(0, 1)))), 40.0f);
    const Color base = shade(c, 0.38f + 0.72f * diffuse);
    return mix(base, Color{1, 1, 1, 1}, 0.45f * specular);
}
} // namespace

eng::Image paintCue(int look, float scale) {
    // The second remainder handles negative numbers: -1 gives -1, then 9, the last look. Without
    // it the cast to size_t would index far outside the table.
    const CueLook& l = looks()[size_t(((look % kCueLooks) + kCueLooks) % kCueLooks)];
    Canvas canvas(kCueTextureWidth, kCueTextureHeight, scale);
    const Vec2 size = canvas.size();
    const float cy = size.y / 2;
    canvas.fill(cueOutline(size, cy), [&](Vec2 p) {
        const float t = p.x / size.x;
        // Points just outside the outline can still be partly covered, so v is held to the range
        // lit() expects.
        const float v = std::clamp((p.y - cy) / radiusAt(t, size.y), -1.0f, 1.0f);
        return lit(section(l, t, v, p.x), v);
    });
    return canvas.image();
}

eng::Image paintCueShadow(float scale) {
    Canvas canvas(kCueTextureWidth, kCueShadowHeight, scale);
    // The cue's own height, not the taller canvas's, so the radii match paintCue(). That leaves
    // 14.8 units above and below the butt for the blur of 14.
    const Vec2 size{float(kCueTextureWidth), float(kCueTextureHeight)};
    canvas.fill(cueOutline(size, kCueShadowHeight / 2.0f), Color{0, 0, 0, 0.55f}, 14);
    return canvas.image();
}

} // namespace art
