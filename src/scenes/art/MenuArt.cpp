#include "scenes/art/MenuArt.h"

#include "scenes/art/BallArt.h"
#include "scenes/art/Canvas.h"
#include "scenes/art/Palette.h"

#include <array>
#include <cmath>

namespace art {

namespace {

using eng::Color;
using eng::Vec2;
using namespace palette;

constexpr float kRadius = 46;

/// One ball seen from above: its colour (a band for 9 to 15), its number spot, shading and
/// gloss.
void ball(Canvas& canvas, Vec2 c, int n) {
    const Shape disc = circle(c, kRadius);
    const Area area{c - Vec2(kRadius + 12), c + Vec2(kRadius + 12)};
    canvas.fill(moved(disc, {5, 8}), Color{0, 0, 0, 0.45f}, 10, area);
    const Color own = ballColor(n);
    canvas.fill(disc, n > 8 ? kIvory : own, 1, area);
    if (n > 8) canvas.fill(intersect(disc, box(c, {kRadius, kRadius * 0.48f})), own, 1, area);
    canvas.fill(circle(c, kRadius * 0.42f), kIvory, 1, area);
    // Darker towards the rim, away from the light at the top left.
    canvas.darken(
        disc,
        [=](Vec2 p) {
            const float r = glm::length(p - c - Vec2(-12, -14)) / (kRadius * 1.4f);
            return std::clamp(1.1f - r * r * 0.75f, 0.3f, 1.0f);
        },
        1);
    canvas.fill(ellipse(c + Vec2(-15, -19), {13, 8}), Color{1, 1, 1, 0.7f}, 6, area);
}

} // namespace

eng::Image paintRack(float scale) {
    Canvas canvas(kRackWidth, kRackHeight, scale);
    const float step = kRadius * 2 + 2, rowStep = step * std::sqrt(3.0f) / 2;
    const Vec2 top(kRackWidth / 2.0f, 70);
    // The frame: a rounded triangle of wood around the balls.
    const Vec2 a = top + Vec2(-2.45f * step, -24), b = top + Vec2(2.45f * step, -24),
               apex = top + Vec2(0, 4 * rowStep + 70);
    const Shape frame = polygon({a, b, apex});
    canvas.fill(moved(grow(frame, 30), {6, 10}), Color{0, 0, 0, 0.5f}, 16);
    canvas.fill(grow(frame, 30), [](Vec2 p) {
        const float grain = 0.5f + 0.5f * std::sin(p.x * 0.09f + std::sin(p.y * 0.05f) * 3);
        return mix(hex(0x5A2E12), hex(0x8A4E22), grain);
    });
    canvas.fill(outline(grow(frame, 30), 2), hex(0x2A1406));
    canvas.fill(grow(frame, 6), hex(0x1B5E3A));
    // Racked as for eight-ball: the eight in the middle of the third row.
    static constexpr std::array<int, 15> order = {1,  9, 2, 10, 8,  3, 11, 7,
                                                  14, 4, 5, 13, 15, 6, 12};
    size_t next = 0;
    for (int row = 0; row < 5; ++row) {
        const int count = 5 - row;
        for (int i = 0; i < count; ++i) {
            const Vec2 c =
                top + Vec2((float(i) - float(count - 1) / 2) * step, float(row) * rowStep);
            ball(canvas, c, order[next++]);
        }
    }
    return canvas.image();
}

} // namespace art
