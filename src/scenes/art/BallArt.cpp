#include "scenes/art/BallArt.h"

#include "scenes/art/Colors.h"
#include "scenes/art/Digits.h"
#include "scenes/art/Rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

/// The directions from the centre that the samples of a ball texture show, matching the
/// renderer: longitude 0.5 faces the viewer (-z), latitude 0 is the +y pole. Longitude
/// depends on the column only and latitude on the row, so their sines are worked out once.
class Directions {
  public:
    Directions(int width, int height)
        : lon_(angles(width, 0.5f, 2 * kPi)), lat_(angles(height, 0, kPi)) {}
    /// Sample `sx` of column x and `sy` of row y.
    Vec3 at(int x, int sx, int y, int sy) const {
        const Vec2 lon = lon_[size_t(x * kSamples + sx)], lat = lat_[size_t(y * kSamples + sy)];
        return {lat.x * lon.x, lat.y, -lat.x * lon.y};
    }

  private:
    /// Sine and cosine of every sample's angle across `texels`: (f - from) * span at
    /// fraction f of the way across.
    static std::vector<Vec2> angles(int texels, float from, float span) {
        std::vector<Vec2> out;
        const float step = 1.0f / kSamples;
        for (int t = 0; t < texels; ++t)
            for (int s = 0; s < kSamples; ++s) {
                const float f = (float(t) + (float(s) + 0.5f) * step) / float(texels);
                const float a = (f - from) * span;
                out.emplace_back(std::sin(a), std::cos(a));
            }
        return out;
    }
    std::vector<Vec2> lon_, lat_;
};

Color cueBallSurface(Vec3 d) {
    const float cosDot = std::cos(kCueDotRadius);
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(d[axis]) > cosDot) return kCueDot;
    return kIvory;
}

/// Whether points lie on the number's ink. The distance to the number changes by at most
/// the way moved, so a point nearer to the last one worked out than that one's distance
/// (less a margin for rounding) lies on the same side of the edge and needs no new one.
class NumberInk {
  public:
    explicit NumberInk(int n) : n_(n), height_(n >= 10 ? 0.40f : 0.46f) {}
    bool at(Vec2 p) {
        // Far from the ink the distance is only a lower bound (digits out of reach are left
        // out), so no more than a tenth of the digits' height is trusted.
        const float reach = std::min(std::abs(distance_), 0.1f * height_);
        if (glm::length(p - last_) >= reach - 1e-4f) {
            last_ = p;
            distance_ = numberDistance(n_, p, height_);
        }
        return distance_ < 0;
    }

  private:
    int n_;
    float height_;
    Vec2 last_{1e9f};
    float distance_ = 0;
};

Color objectBallSurface(int n, Vec3 d, NumberInk& ink) {
    // The number faces the viewer on the near side and, turned half a turn about the
    // vertical, on the far side too; seen from there the ball's local x runs leftward.
    const std::array<Vec3, 2> faces = {Vec3(0, 0, -1), Vec3(0, 0, 1)};
    for (const Vec3& f : faces) {
        if (glm::dot(d, f) <= 0) continue;
        const Vec2 p(f.z < 0 ? d.x : -d.x, d.y);
        if (glm::length(p) >= kCircleRadius) continue;
        return ink.at(p) ? kInk : kIvory;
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

eng::Image paintBall(int n, float scale) {
    eng::Image img(eng::scaledSize(kBallTextureWidth, scale),
                   eng::scaledSize(kBallTextureHeight, scale));
    const float step = 1.0f / kSamples;
    const Directions directions(img.width, img.height);
    forEachRow(0, img.height, img.width * kSamples * kSamples, [&](int y) {
        NumberInk ink(n);
        for (int x = 0; x < img.width; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec3 d = directions.at(x, sx, y, sy);
                    const Color c = n == 0 ? cueBallSurface(d) : objectBallSurface(n, d, ink);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
                }
            img.at(x, y) = eng::packColor(shade(sum, step * step));
        }
    });
    return img;
}

eng::Image paintBallShadow(float scale) {
    const int size = eng::scaledSize(128, scale);
    eng::Image img(size, size);
    const float r = float(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float t = glm::length(Vec2(float(x) + 0.5f, float(y) + 0.5f) - Vec2(r)) / r;
            // A firm core the size of the ball and a soft penumbra around it.
            const float fall = std::clamp((1 - t) / (1 - kShadowCore), 0.0f, 1.0f);
            img.at(x, y) =
                eng::packColor({0.02f, 0.03f, 0.02f, 0.7f * fall * fall * (3 - 2 * fall)});
        }
    return img;
}

} // namespace art
