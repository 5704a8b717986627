/*
 * Paints a placeholder app icon pixel by pixel, without a Canvas. Each pixel is mapped to units
 * centred on the picture, gets a vertical teal gradient, is blended with the ball where it falls
 * inside, and takes its alpha from the rounded square.
 */
#include "scenes/art/PromoArt.h"

#include "scenes/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace art {

eng::Image paintAppPlaceholder(float scale) {
    constexpr int kSize = 128;
    const float r = kSize / 2.0f, corner = kSize * 0.22f;
    const int pixels = eng::scaledSize(kSize, scale);
    eng::Image img(pixels, pixels);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            // In the picture's own pixels; edges fade over one painted pixel.
            const eng::Vec2 p = (eng::Vec2(float(x), float(y)) + 0.5f) / scale - r;
            // Zero except in the corner regions, so the length below measures from a corner's
            // centre. With corner = 28.16, the outermost pixel at scale 1 has length 39.1 and
            // alpha 0.
            const eng::Vec2 q = glm::max(glm::abs(p) - eng::Vec2(r - corner), eng::Vec2(0));
            const float alpha = std::clamp((corner - glm::length(q)) * scale + 0.5f, 0.0f, 1.0f);
            const float t = float(y) / float(pixels);
            eng::Color c = {palette::kTealLight.r * (1 - t) + palette::kTeal.r * t,
                            palette::kTealLight.g * (1 - t) + palette::kTeal.g * t,
                            palette::kTealLight.b * (1 - t) + palette::kTeal.b * t, 1};
            // A cue ball, lit from the upper left.
            const float d = glm::length(p) / (r * 0.42f);
            if (d < 1) {
                // Full brightness at (-12, -12), falling to 0.75 at 40 units away.
                const float light =
                    0.75f +
                    0.25f * std::clamp(1 - glm::length(p + eng::Vec2(12, 12)) / 40, 0.f, 1.f);
                // Fades inwards over one painted pixel, as d < 1 excludes points outside the ball.
                const float edge = std::clamp((1 - d) * r * 0.42f * scale, 0.0f, 1.0f);
                const eng::Color ball{palette::kIvory.r * light, palette::kIvory.g * light,
                                      palette::kIvory.b * light, 1};
                c = {c.r + (ball.r - c.r) * edge, c.g + (ball.g - c.g) * edge,
                     c.b + (ball.b - c.b) * edge, 1};
            }
            c.a = alpha;
            img.at(x, y) = eng::packColor(c);
        }
    return img;
}

} // namespace art
