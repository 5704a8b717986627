#include "scenes/art/BallArt.h"

#include "scenes/art/Colors.h"
#include "scenes/art/Digits.h"
#include "scenes/art/Rows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

namespace {
using eng::Color;
using eng::Vec2;
using eng::Vec3;

const Color kIvory = hex(0xF4F1E6);
const Color kInk = hex(0x181818);
const Color kCueDot = hex(0xC8202A);
/// In units of the ball radius, as seen face on.
constexpr float kStripeHalf = 0.56f, kCircleRadius = 0.44f, kCueDotRadius = 0.11f;
constexpr float kPi = 3.14159265f;
/// The shadow's full-strength middle, as a share of its radius.
constexpr float kShadowCore = 0.55f;
constexpr int kSamples = 4; ///< per texel and axis

/// The direction from the centre that texel coordinate (u, v) in 0..1 shows, matching the
/// renderer: longitude 0.5 faces the viewer (-z), latitude 0 is the +y pole.
Vec3 direction(float u, float v) {
    const float lon = (u - 0.5f) * 2 * kPi, lat = v * kPi;
    return {std::sin(lat) * std::sin(lon), std::cos(lat), -std::sin(lat) * std::cos(lon)};
}

Color cueBallSurface(Vec3 d) {
    const float cosDot = std::cos(kCueDotRadius);
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(d[axis]) > cosDot) return kCueDot;
    return kIvory;
}

Color objectBallSurface(int n, Vec3 d) {
    // The number faces the viewer on the near side and, turned half a turn about the
    // vertical, on the far side too; seen from there the ball's local x runs leftward.
    const std::array<Vec3, 2> faces = {Vec3(0, 0, -1), Vec3(0, 0, 1)};
    for (const Vec3& f : faces) {
        if (glm::dot(d, f) <= 0) continue;
        const Vec2 p(f.z < 0 ? d.x : -d.x, d.y);
        if (glm::length(p) >= kCircleRadius) continue;
        const float height = n >= 10 ? 0.40f : 0.46f;
        return numberDistance(n, p, height) < 0 ? kInk : kIvory;
    }
    if (n > 8 && std::abs(d.y) > kStripeHalf) return kIvory;
    return ballColor(n);
}
} // namespace

Color ballColor(int n) {
    static const std::array<Color, 9> solids = {kIvory,        hex(0xF2BE1A), hex(0x1B4DB5),
                                                hex(0xD22A27), hex(0x5A2C92), hex(0xF0701A),
                                                hex(0x14804A), hex(0x8A2231), hex(0x151515)};
    if (n <= 0 || n > kObjectBalls) return solids[0];
    return solids[size_t(n > 8 ? n - 8 : n)];
}

eng::Image paintBall(int n) {
    eng::Image img(kBallTextureWidth, kBallTextureHeight);
    const float step = 1.0f / kSamples;
    forEachRow(0, img.height, img.width * kSamples * kSamples, [&](int y) {
        for (int x = 0; x < img.width; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = (float(x) + (float(sx) + 0.5f) * step) / float(img.width);
                    const float v = (float(y) + (float(sy) + 0.5f) * step) / float(img.height);
                    const Vec3 d = direction(u, v);
                    const Color c = n == 0 ? cueBallSurface(d) : objectBallSurface(n, d);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                }
            img.at(x, y) = eng::packColor(shade(sum, step * step));
        }
    });
    return img;
}

eng::Image paintBallShadow() {
    constexpr int kSize = 128;
    eng::Image img(kSize, kSize);
    const float r = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float t = glm::length(Vec2(float(x) + 0.5f, float(y) + 0.5f) - Vec2(r)) / r;
            // A firm core the size of the ball and a soft penumbra around it.
            const float fall = std::clamp((1 - t) / (1 - kShadowCore), 0.0f, 1.0f);
            img.at(x, y) =
                eng::packColor({0.02f, 0.03f, 0.02f, 0.7f * fall * fall * (3 - 2 * fall)});
        }
    return img;
}

} // namespace art
