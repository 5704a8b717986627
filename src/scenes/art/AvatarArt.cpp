/*
 * Paints a portrait in layers from back to front: disc, shirt, neck, head, hair, a soft highlight
 * and a pale ring. The number only picks a row of four colours, so the figure's geometry is the
 * same for each player.
 */
#include "scenes/art/AvatarArt.h"

#include "scenes/art/Canvas.h"
#include "scenes/art/Colors.h"

#include <array>
#include <glm/geometric.hpp>

namespace art {

namespace {

using eng::Color;
using eng::Vec2;

struct Look {
    unsigned back, shirt, skin, hair;
};

constexpr std::array<Look, kAvatars> kLooks{{
    {0x2E7D6B, 0xE3B548, 0xF1C9A5, 0x3B2416},
    {0x7A2E3B, 0x2C5C8A, 0xD9A07A, 0x1B1B1B},
    {0x2C4F8A, 0xD8563F, 0xF5D3B5, 0xC98B2E},
    {0x5B3A8A, 0x3FAE7C, 0x8D5A3B, 0x140E0A},
    {0x8A6A2E, 0x1F3B4D, 0xE8B896, 0x6B3A1E},
    {0x245E5E, 0xB33A5A, 0xC68B62, 0x2A1A10},
    {0x6E2C2C, 0xE0E0D0, 0xF0CDA8, 0x8C8C8C},
    {0x2F6B3A, 0x8A3FB0, 0x7A4A2E, 0x0E0A08},
    {0x3A3F8A, 0xF0A030, 0xF6D8BE, 0xE8C070},
    {0x8A3A6A, 0x2E8A8A, 0xDDA37C, 0x4A2A14},
    {0x1F5F7A, 0xC05030, 0xA8724E, 0x1A1210},
    {0x5F7A1F, 0x3A3A6A, 0xEEC4A0, 0xA0501E},
}};

} // namespace

eng::Image paintAvatar(int n, float scale) {
    // The double remainder wraps any number into the table, negative ones too: 12 gives 0 and -1
    // gives 11.
    const Look& look = kLooks[size_t(((n % kAvatars) + kAvatars) % kAvatars)];
    Canvas canvas(256, 256, scale);
    const Vec2 c(128, 128);
    const Shape disc = circle(c, 122);
    canvas.fill(disc, [&](Vec2 p) {
        // The gradient is centred up and left of the middle, at (98, 88).
        return mix(shade(hex(look.back), 1.35f), shade(hex(look.back), 0.7f),
                   glm::length(p - c + Vec2(30, 40)) / 230);
    });
    // Everything of the figure stays inside the disc.
    auto inside = [&](const Shape& s) { return intersect(s, disc); };
    canvas.fill(inside(ellipse({128, 262}, {104, 84})), hex(look.shirt));
    canvas.fill(inside(box({128, 172}, {22, 20}, 8)), shade(hex(look.skin), 0.85f));
    canvas.fill(circle({128, 110}, 50), hex(look.skin));
    // The box cuts the circle off below y = 104, leaving a cap of hair that starts 10 pixels above
    // the head's top.
    canvas.fill(intersect(circle({128, 104}, 54), box({128, 70}, {60, 34})), hex(look.hair));
    canvas.fill(ellipse({108, 92}, {14, 8}), withAlpha(Color{1, 1, 1, 1}, 0.25f), 6);
    canvas.fill(outline(disc, 3), withAlpha(Color{1, 1, 1, 1}, 0.5f));
    return canvas.image();
}

} // namespace art
