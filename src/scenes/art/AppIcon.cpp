#include "scenes/art/AppIcon.h"

#include "scenes/art/BallArt.h"
#include "scenes/art/Canvas.h"
#include "scenes/art/Digits.h"
#include "scenes/art/Palette.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace art {

namespace {
using eng::Color;
using eng::Vec2;

/// A lit sphere of `base` colour seen from above, the light from the top left.
Paint sphere(Vec2 centre, float radius, Color base) {
    return [=](Vec2 p) {
        const Vec2 d = (p - centre) / radius;
        const float z = std::sqrt(std::max(0.0f, 1 - glm::dot(d, d)));
        const eng::Vec3 n{d.x, d.y, z};
        const float diffuse =
            std::max(0.0f, glm::dot(n, glm::normalize(eng::Vec3(-0.5f, -0.6f, 0.8f))));
        const float glint = std::pow(
            std::max(0.0f, glm::dot(n, glm::normalize(eng::Vec3(-0.35f, -0.45f, 1)))), 40.0f);
        Color c = shade(base, 0.35f + 0.75f * diffuse);
        return mix(c, Color{1, 1, 1, 1}, std::min(1.0f, glint * 0.9f));
    };
}

void ball(Canvas& c, Vec2 centre, float radius, int number) {
    const float s = float(c.width());
    c.fill(circle(centre + Vec2(radius * 0.12f, radius * 0.16f), radius * 1.02f),
           Color{0, 0, 0, 0.45f}, s * 0.03f);
    c.fill(circle(centre, radius), sphere(centre, radius, ballColor(number)));
    if (number == 0) return;
    // The number is painted within its white spot: its distance is only known near it.
    const Vec2 spot = centre + Vec2(-0.08f, -0.1f) * radius;
    const Paint white = sphere(centre, radius, Color{0.98f, 0.97f, 0.92f, 1});
    const float h = radius * 0.5f;
    c.fill(circle(spot, radius * 0.46f), [=](Vec2 p) {
        const float d = numberDistance(number, Vec2(p.x - spot.x, spot.y - p.y), h);
        return mix(white(p), hex(0x111111), coverage(d));
    });
}
} // namespace

eng::Image paintAppIcon(int size) {
    using namespace palette;
    Canvas c(size, size);
    const float s = float(size);
    const Vec2 mid(s / 2);
    // The rail, then the felt inside it, lit from the top left.
    c.fill(box(mid, Vec2(s * 0.47f), s * 0.2f),
           [=](Vec2 p) { return mix(hex(0x7A4A22), hex(0x3E220E), (p.x + p.y) / (2 * s)); });
    const float felt = s * 0.38f;
    c.fill(box(mid, Vec2(felt), s * 0.13f), [=](Vec2 p) {
        const float t = glm::distance(p, mid * 0.7f) / s;
        return mix(kTealLight, kTealDeep, std::clamp(t * 1.6f, 0.0f, 1.0f));
    });
    // A pocket in the far corner, and the balls on their way to it.
    const Vec2 pocket = mid + Vec2(felt * 0.86f, -felt * 0.86f);
    c.fill(circle(pocket, s * 0.085f), hex(0x050807));
    ball(c, mid + Vec2(s * 0.08f, -s * 0.04f), s * 0.2f, 8);
    ball(c, mid + Vec2(-s * 0.22f, s * 0.22f), s * 0.11f, 0);
    return c.image();
}

} // namespace art
