#include "platform/Camera.h"

#include "platform/SceneObject.h"

#include <algorithm>

namespace eng {

Vec2 Camera::halfExtents(const Screen& s) const {
    const float aspect = float(std::max(1, s.width)) / float(std::max(1, s.height));
    return {orthographicSize * aspect, orthographicSize};
}

Vec3 Camera::screenToWorld(const Vec2& p, float depth, const Screen& s) const {
    const Vec2 h = halfExtents(s);
    const Vec3 c = object().position();
    const float u = p.x / float(std::max(1, s.width)) - 0.5f;
    const float v = 0.5f - p.y / float(std::max(1, s.height));
    return {c.x + u * 2 * h.x, c.y + v * 2 * h.y, depth};
}

Vec2 Camera::worldToScreen(const Vec3& w, const Screen& s) const {
    const Vec2 h = halfExtents(s);
    const Vec3 c = object().position();
    const float u = (w.x - c.x) / (2 * h.x) + 0.5f;
    const float v = 0.5f - (w.y - c.y) / (2 * h.y);
    return {u * float(s.width), v * float(s.height)};
}

} // namespace eng
