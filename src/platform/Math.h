#pragma once
// Vector and rotation types shared by the engine and the game.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

/// Rotation from angles in degrees, applied z, then x, then y (the table convention).
Quat quatFromEulerDeg(const Vec3& deg);
/// Angles in degrees (each in [0, 360)) of a rotation built by quatFromEulerDeg.
Vec3 eulerDegFromQuat(const Quat& q);
/// Unit vector of v, or zero when v is (almost) zero.
Vec3 safeNormalize(const Vec3& v);
/// a + b, held at the nearer end of int's range where the sum would leave it.
int addSaturated(int a, int b);

} // namespace eng
