/*
 * Paints each control as a stack of fills on its own canvas, typically a blurred shadow first,
 * then the body, its shading and the marks on top. Later fills cover earlier ones, so the order of
 * the calls is part of the picture. Positions and gradients are written against the fixed canvas
 * size in picture pixels, and scale changes only how finely they are painted; resizing a canvas
 * therefore means reworking its numbers. The painters share no state, only the helpers for the lit
 * ball and the arrow.
 */
#include "scenes/art/ControlArt.h"

#include "scenes/art/Canvas.h"
#include "scenes/art/Noise.h"
#include "scenes/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
using eng::Color;
using eng::Vec2;
using eng::Vec3;
using namespace palette;

constexpr float kPi = 3.14159265f;

/// An ivory ball lit from the upper left, for pictures drawn flat.
Paint shadedBall(Vec2 centre, float radius) {
    // Captures by copy, because the returned paint is called after this function's arguments are
    // gone.
    return [=](Vec2 p) {
        const Vec2 q = (p - centre) / radius;
        // Height of the sphere above the picture plane. Edge pixels can lie just outside the
        // radius, where the clamp keeps the root from going negative.
        const float z = std::sqrt(std::max(0.0f, 1 - glm::dot(q, q)));
        // Picture y runs down, so it is flipped to let the light's positive y mean above.
        const Vec3 n(q.x, -q.y, z);
        const Vec3 light = glm::normalize(Vec3(-0.45f, 0.55f, 0.7f));
        const float diffuse = std::max(0.0f, glm::dot(n, light));
        // The highlight peaks where the normal lies halfway between the light and the viewer, who
        // looks along z.
        const float specular =
            std::pow(std::max(0.0f, glm::dot(n, glm::normalize(light + Vec3(0, 0, 1)))), 50.0f);
        return mix(shade(kIvory, 0.35f + 0.7f * diffuse), Color{1, 1, 1, 1}, 0.7f * specular);
    };
}

// `dir` must have length 1, or the tip misses `length` and the head is distorted. With length 56
// and width 19 the head starts 35.1 from the centre.
Shape arrow(Vec2 centre, Vec2 dir, float length, float width) {
    const Vec2 side(-dir.y, dir.x);
    const Vec2 tip = centre + dir * length, base = tip - dir * width * 1.1f;
    const Shape head = polygon({tip, base + side * width, base - side * width});
    return unite(head, segment(centre, base, width * 0.36f));
}
} // namespace

eng::Image paintHandMarker(float scale) {
    Canvas canvas(128, 128, scale);
    const Vec2 c = canvas.size() / 2.0f;
    Shape sign = circle(c, 13);
    // The tips end 8 pixels from the canvas edge, which leaves room for the 4 pixel dark rim
    // below.
    for (Vec2 d : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)})
        sign = unite(sign, arrow(c, d, 56, 19));
    canvas.fill(moved(sign, {2, 3}), Color{0, 0, 0, 0.45f}, 6);
    canvas.fill(grow(sign, 4), kInk);
    canvas.fill(sign, [&](Vec2 p) { return mix(Color{1, 1, 1, 1}, kCream, (p.y - 8) / 112); });
    return canvas.image();
}

eng::Image paintAimLine(float scale) {
    Canvas canvas(16, 32, scale);
    // The box is wider than the canvas, so the line's ends stay solid and only the long edges
    // fade, from y = 1 to 9 and from 23 to 31.
    canvas.fill(box({8, 16}, {20, 11}), Color{1, 1, 1, 1}, 8);
    return canvas.image();
}

eng::Image paintPowerSlot(float scale) {
    Canvas canvas(128, 512, scale);
    const Vec2 c = canvas.size() / 2.0f;
    const Shape frame = box(c, {56, 248}, 40);
    canvas.fill(moved(frame, {0, 4}), Color{0, 0, 0, 0.5f}, 8);
    canvas.fill(frame, [&](Vec2 p) {
        return mix(kGoldLight, kGoldDeep, (p.x - 8) / 112 * 0.8f + (p.y / 512) * 0.3f);
    });
    const Shape track = box(c, {46, 238}, 32);
    canvas.fill(track, [&](Vec2 p) { return mix(kTeal, kTealDeep, p.y / 512); });
    // The groove the cue picture runs in: weak at the top, full power at the bottom.
    const Shape groove = box(c, {22, 214}, 20);
    canvas.fill(groove, [&](Vec2 p) {
        // 0 at the groove's top (256 - 214 = 42) and 1 at its bottom, 428 further down. Both
        // halves of the ramp give the same yellow at 0.5, so no seam shows.
        const float t = std::clamp((p.y - 42) / 428, 0.0f, 1.0f);
        const Color power = t < 0.5f ? mix(hex(0x3FCF6A), hex(0xF2D43A), t * 2)
                                     : mix(hex(0xF2D43A), hex(0xE2382E), t * 2 - 1);
        // Lit from the left like a rounded channel.
        const float u = (p.x - c.x) / 22;
        // Brightness is 0.70 at the left wall, 1.0 in the middle and 0.40 at the right wall.
        return shade(power, 0.55f + 0.45f * std::sqrt(std::max(0.0f, 1 - u * u)) - 0.15f * u);
    });
    canvas.fill(outline(groove, 2), withAlpha(kInk, 0.8f));
    for (int i = 0; i <= 10; ++i) {
        const float y = 48 + float(i) * 41.6f;
        // Ticks 0, 5 and 10 are the long ones.
        const float len = i % 5 == 0 ? 12.0f : 7.0f;
        canvas.fill(segment({c.x + 30, y}, {c.x + 30 + len, y}, 1.6f), withAlpha(kGoldLight, 0.9f));
    }
    return canvas.image();
}

eng::Image paintPowerIndicator(float scale) {
    Canvas canvas(64, 256, scale);
    canvas.fill(box({32, 128}, {26, 122}, 24), [](Vec2 p) {
        const float u = (p.x - 32) / 26;
        // Stays grey, so a tint keeps its hue; the brightness falls by a quarter from top to
        // bottom.
        return shade(Color{1, 1, 1, 1}, (1 - 0.25f * p.y / 256) * (0.82f + 0.18f * (1 - u * u)));
    });
    return canvas.image();
}

eng::Image paintSpinBall(float scale) {
    Canvas canvas(512, 512, scale);
    const Vec2 c = canvas.size() / 2.0f;
    const float r = 240;
    canvas.fill(circle(c + Vec2(6, 10), r), Color{0, 0, 0, 0.45f}, 24);
    canvas.fill(circle(c, r), shadedBall(c, r));
    // The grid: rings and axes to read where the cue strikes.
    const Color grid = withAlpha(hex(0x5B6B6A), 0.55f);
    const Shape ball = circle(c, r - 2);
    for (float k : {0.33f, 0.66f})
        canvas.fill(outline(circle(c, r * k), 1.6f), grid);
    for (float k : {-0.66f, -0.33f, 0.33f, 0.66f}) {
        // Half the chord at offset k, so the lines end on the ball's rim: k = 0.66 gives about 180
        // of the 240 radius.
        const float h = r * std::sqrt(1 - k * k);
        canvas.fill(segment(c + Vec2(k * r, -h), c + Vec2(k * r, h), 1.0f), withAlpha(grid, 0.3f));
        canvas.fill(segment(c + Vec2(-h, k * r), c + Vec2(h, k * r), 1.0f), withAlpha(grid, 0.3f));
    }
    const Color cross = withAlpha(kRed, 0.85f);
    // Clipped to slightly less than the ball so that the ends of the cross don't stick out past
    // the rim.
    canvas.fill(intersect(ball, segment(c - Vec2(r, 0), c + Vec2(r, 0), 2.2f)), cross);
    canvas.fill(intersect(ball, segment(c - Vec2(0, r), c + Vec2(0, r), 2.2f)), cross);
    canvas.fill(outline(circle(c, 10), 2.2f), cross);
    canvas.fill(outline(circle(c, r), 3), withAlpha(kInk, 0.6f));
    return canvas.image();
}

eng::Image paintSpinIcon(float scale) {
    Canvas canvas(128, 128, scale);
    const Vec2 c = canvas.size() / 2.0f;
    canvas.fill(circle(c + Vec2(1, 3), 60), Color{0, 0, 0, 0.45f}, 6);
    canvas.fill(circle(c, 60), [&](Vec2 p) { return mix(kGoldLight, kGoldDeep, (p.y - 4) / 120); });
    canvas.fill(circle(c, 51), shadedBall(c, 51));
    const Color cross = withAlpha(kRed, 0.9f);
    // Arms of 40 stay within the ball's radius of 51, so no clipping is needed here.
    canvas.fill(segment(c - Vec2(40, 0), c + Vec2(40, 0), 2.2f), cross);
    canvas.fill(segment(c - Vec2(0, 40), c + Vec2(0, 40), 2.2f), cross);
    return canvas.image();
}

eng::Image paintSpinDot(float scale) {
    Canvas canvas(64, 64, scale);
    const Vec2 c = canvas.size() / 2.0f;
    canvas.fill(circle(c + Vec2(1, 2), 28), Color{0, 0, 0, 0.4f}, 5);
    canvas.fill(circle(c, 28), Color{1, 1, 1, 1});
    canvas.fill(circle(c, 22), [&](Vec2 p) {
        // Centred up and left, so the dot looks lit from the same side as the balls.
        return mix(hex(0xF0524F), hex(0xA3141B), glm::length(p - c + Vec2(7, 7)) / 30);
    });
    return canvas.image();
}

eng::Image paintRoller(float scale) {
    constexpr int kWidth = 128, kHeight = 512, kRibs = 16;
    Canvas canvas(kWidth, kHeight, scale);
    canvas.fill(everywhere(), [](Vec2 p) {
        const float u = (p.x - kWidth / 2.0f) / (kWidth / 2.0f);
        const float drum = std::sqrt(std::max(0.0f, 1 - u * u));
        // One rib per period, its upper face catching the light and a dark groove below.
        const float phase = std::fmod(p.y / (float(kHeight) / kRibs), 1.0f);
        // Both branches give 0.75 at phase 0.8 and at the wrap from 1 to 0, so the brightness has
        // no jumps; the groove is darkest, 0.35, at phase 0.9.
        const float rib = phase < 0.8f ? 0.75f + 0.35f * std::sin(phase / 0.8f * kPi)
                                       : 0.35f + 0.4f * std::abs(phase - 0.9f) / 0.1f;
        const Color metal = mix(hex(0x23302F), hex(0x8FA3A1), drum * 0.8f);
        return shade(metal, rib * (0.45f + 0.65f * drum));
    });
    return canvas.image();
}

eng::Image paintTray(float scale) {
    Canvas canvas(1024, 96, scale);
    const Vec2 c = canvas.size() / 2.0f;
    const Shape holder = box(c, {508, 44}, 44);
    canvas.fill(moved(holder, {0, 3}), Color{0, 0, 0, 0.5f}, 6);
    canvas.fill(holder, [&](Vec2 p) {
        const float grain =
            0.5f + 0.5f * std::sin(p.y * 0.9f + fbm(Vec2(p.x * 0.004f, p.y * 0.05f), 3, 41) * 9);
        const Color wood = mix(hex(0x4A2410), hex(0x8E4F22), 0.3f + 0.5f * grain);
        // Brightest 10 pixels above the middle, as if lit from above.
        return shade(wood, 1.15f - 0.5f * std::abs(p.y - c.y + 10) / 48);
    });
    // The glass tube: dark inside, a bright streak along its upper wall.
    const Shape tube = box(c, {488, 30}, 30);
    canvas.fill(tube, [&](Vec2 p) {
        const float v = (p.y - c.y) / 30;
        const float inside = 0.25f + 0.25f * (1 - v * v);
        return mix(Color{0.04f, 0.07f, 0.08f, 1}, hex(0x6C8C94), inside);
    });
    canvas.fill(box(c + Vec2(0, -17), {470, 3.5f}, 3.5f), withAlpha(Color{1, 1, 1, 1}, 0.55f), 3);
    canvas.fill(box(c + Vec2(0, 20), {470, 2}, 2), withAlpha(Color{1, 1, 1, 1}, 0.18f), 3);
    canvas.fill(outline(tube, 1.5f), withAlpha(hex(0x1A0C04), 0.9f));
    return canvas.image();
}

} // namespace art
