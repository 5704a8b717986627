/*
 * Paints the match screen's clock, heart, backdrop and speech bubble, each on its own fresh
 * canvas. Layers go from back to front: shadow, a grown copy as border, the body, then any gloss.
 * The two clock pictures share centre and ring constants so that they line up when stacked.
 */
#include "scenes/art/HudArt.h"

#include "scenes/art/Canvas.h"
#include "scenes/art/Noise.h"
#include "scenes/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
using eng::Color;
using eng::Vec2;
using namespace palette;

constexpr float kRingOuter = 124, kRingWidth = 20;

Shape heartShape(Vec2 c, float s) {
    // Two lobes and a point, in units of s.
    const Shape lobes = unite(circle(c + Vec2(-0.5f, -0.25f) * s, 0.55f * s),
                              circle(c + Vec2(0.5f, -0.25f) * s, 0.55f * s));
    // The triangle's top corners lie just outside the lobes, which at that height reach about 1.01
    // s, so the sides run on without a notch.
    const Shape point = polygon(
        {c + Vec2(-1.03f, -0.05f) * s, c + Vec2(1.03f, -0.05f) * s, c + Vec2(0, 1.05f) * s});
    return unite(lobes, point);
}
} // namespace

eng::Image paintClockRing(float scale) {
    Canvas canvas(256, 256, scale);
    const Vec2 c = canvas.size() / 2.0f;
    const Shape ring = outline(circle(c, kRingOuter - kRingWidth / 2), kRingWidth / 2);
    canvas.fill(ring, [&](Vec2 p) {
        // 0 at the inner edge (radius 104), 1 at the outer (124); the lightest line is at radius
        // 111.
        const float across = (glm::length(p - c) - (kRingOuter - kRingWidth)) / kRingWidth;
        // Light in the middle of the band, darker at its edges; the HUD tints it.
        return mix(Color{1, 1, 1, 1}, hex(0x9A9A9A), std::abs(across - 0.35f) * 1.6f);
    });
    return canvas.image();
}

eng::Image paintClockBack(float scale) {
    Canvas canvas(256, 256, scale);
    const Vec2 c = canvas.size() / 2.0f;
    canvas.fill(circle(c, kRingOuter + 3), withAlpha(kInk, 0.85f));
    // One unit narrower than the ring on either side, so a full ring hides the track.
    canvas.fill(outline(circle(c, kRingOuter - kRingWidth / 2), kRingWidth / 2 - 1),
                withAlpha(hex(0x24413F), 1));
    canvas.fill(circle(c, kRingOuter - kRingWidth - 3),
                [&](Vec2 p) { return mix(kTeal, kTealDeep, (p.y - 20) / 216); });
    // Spans radii 124 to 128, exactly reaching the picture's border; a larger ring would be cut
    // off.
    canvas.fill(outline(circle(c, kRingOuter + 2), 2), kGold);
    return canvas.image();
}

eng::Image paintHeart(float scale) {
    Canvas canvas(128, 128, scale);
    const Vec2 c(64, 62);
    const Shape heart = heartShape(c, 52);
    canvas.fill(moved(heart, {1, 3}), Color{0, 0, 0, 0.4f}, 6);
    canvas.fill(grow(heart, 4), hex(0x5A0D12));
    canvas.fill(heart, [&](Vec2 p) {
        return mix(hex(0xFF5A5F), hex(0xA5141C), glm::length(p - c + Vec2(16, 22)) / 80);
    });
    canvas.fill(ellipse(c + Vec2(-26, -22), {13, 8}), withAlpha(Color{1, 1, 1, 1}, 0.6f), 5);
    return canvas.image();
}

eng::Image paintBackdrop(float scale) {
    Canvas canvas(512, 384, scale);
    const Vec2 c = canvas.size() / 2.0f;
    canvas.fill(everywhere(), [&](Vec2 p) {
        // Dividing by c makes the falloff elliptical: r is 1 at the middle of each side and 1.41
        // in the corners, where the clamp stops light at 0.
        const float r = glm::length((p - c) / c);
        const float light = std::clamp(1 - r * 0.8f, 0.0f, 1.0f);
        const float grain = fbm(p * 0.05f, 3, 77) - 0.5f;
        return shade(mix(hex(0x04100F), hex(0x123C3A), light * light), 1 + 0.05f * grain);
    });
    return canvas.image();
}

eng::Image paintBubble(float scale) {
    Canvas canvas(512, 192, scale);
    const Shape body = box({256, 78}, {244, 70}, 40);
    const Shape tail = polygon({{70, 130}, {140, 130}, {52, 184}});
    // Body and tail overlap by 18 units and form one shape, so the border grown from it shows no
    // seam between them.
    const Shape bubble = unite(body, tail);
    canvas.fill(moved(bubble, {0, 4}), Color{0, 0, 0, 0.35f}, 8);
    canvas.fill(grow(bubble, 4), kTealDeep);
    canvas.fill(bubble, [](Vec2 p) { return mix(Color{1, 1, 1, 1}, kCream, p.y / 160); });
    return canvas.image();
}

} // namespace art
