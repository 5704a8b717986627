#include "scenes/art/Shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace art {

using eng::Vec2;

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

Shape everywhere() {
    return [](Vec2) { return -std::numeric_limits<float>::max() / 4; };
}

Shape circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Shape box(Vec2 centre, Vec2 half, float corner) {
    corner = std::min({corner, half.x, half.y});
    return [=](Vec2 p) {
        const Vec2 q = glm::abs(p - centre) - half + Vec2(corner);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
    };
}

Shape ellipse(Vec2 centre, Vec2 radii) {
    return [=](Vec2 p) {
        const Vec2 q = (p - centre) / radii;
        const float k = glm::length(q);
        // First-order distance: the implicit value over its gradient.
        const float g = glm::length(q / radii);
        return g > 0 ? (k - 1) * k / g : -std::min(radii.x, radii.y);
    };
}

Shape segment(Vec2 a, Vec2 b, float halfWidth) {
    return [=](Vec2 p) { return segmentDistance(p, a, b) - halfWidth; };
}

Shape polyline(std::vector<Vec2> points, float halfWidth) {
    return [points = std::move(points), halfWidth](Vec2 p) {
        float d = std::numeric_limits<float>::max();
        for (size_t i = 0; i + 1 < points.size(); ++i)
            d = std::min(d, segmentDistance(p, points[i], points[i + 1]));
        return d - halfWidth;
    };
}

Shape arc(Vec2 centre, float radius, float halfWidth, float from, float to) {
    const float a0 = glm::radians(from), a1 = glm::radians(to);
    const Vec2 e0 = centre + radius * Vec2(std::cos(a0), std::sin(a0));
    const Vec2 e1 = centre + radius * Vec2(std::cos(a1), std::sin(a1));
    return [=](Vec2 p) {
        const Vec2 q = p - centre;
        const float turn = 2 * glm::pi<float>();
        const float a = a0 + std::fmod(std::atan2(q.y, q.x) - a0 + 2 * turn, turn);
        if (a <= a1) return std::abs(glm::length(q) - radius) - halfWidth;
        return std::min(glm::length(p - e0), glm::length(p - e1)) - halfWidth;
    };
}

Shape polygon(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p) {
        const size_t n = v.size();
        float d = glm::dot(p - v[0], p - v[0]);
        float sign = 1;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

Shape unite(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape subtract(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape outline(Shape s, float halfWidth) {
    return [=](Vec2 p) { return std::abs(s(p)) - halfWidth; };
}

Shape grow(Shape s, float by) {
    return [=](Vec2 p) { return s(p) - by; };
}

Shape moved(Shape s, Vec2 by) {
    return [=](Vec2 p) { return s(p - by); };
}

} // namespace art
