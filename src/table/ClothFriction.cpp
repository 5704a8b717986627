#include "table/ClothFriction.h"

#include "table/BallPhysics.h"

#include <algorithm>
#include <cmath>

namespace {
/// Slip speed below which a ball counts as rolling (world units per second).
constexpr float kRollingSlip = 1e-3f;
} // namespace

ClothFriction::ClothFriction(eng::PhysicsWorld& world) : world_(world) {
    hook_ = world_.addSubStepHook([this](float dt) {
        for (eng::RigidBody* b : balls_)
            apply(*b, dt);
    });
}

ClothFriction::~ClothFriction() {
    world_.removeSubStepHook(hook_);
}

void ClothFriction::add(eng::RigidBody& ball) {
    if (std::find(balls_.begin(), balls_.end(), &ball) == balls_.end()) balls_.push_back(&ball);
}

void ClothFriction::remove(eng::RigidBody& ball) {
    std::erase(balls_, &ball);
}

void ClothFriction::apply(eng::RigidBody& ball, float dt) {
    if (!ball.inWorld() || ball.kinematic() || ball.sleeping() ||
        !(ball.constraints() & eng::FreezePositionZ))
        return;
    constexpr float R = BallPhysics::radius, g = BallPhysics::gravity;
    const eng::Vec3 v0 = ball.velocity(), w0 = ball.angularVelocity();
    eng::Vec3 v = v0, w = w0;
    // The bed touches the ball at +R in z (z points into the table).
    const eng::Vec3 r(0, 0, R);
    eng::Vec3 slip = v + glm::cross(w, r);
    slip.z = 0;
    const float s = glm::length(slip);
    if (s > kRollingSlip) {
        // A friction impulse at the bed changes the slip 3.5 times as fast as the velocity
        // (solid sphere: 1 + m R^2 / I); it stops exactly at rolling.
        const float dv = std::min(BallPhysics::slidingFriction * g * dt, s / 3.5f);
        const eng::Vec3 dvel = -slip * (dv / s);
        v += dvel;
        w += glm::cross(r, dvel) * (2.5f / (R * R));
    } else {
        const float speed = glm::length(eng::Vec3(v.x, v.y, 0));
        if (speed > 0) {
            const float slower = std::max(0.0f, speed - BallPhysics::rollingResistance * g * dt);
            v *= slower / speed;
        }
        w.x = v.y / R;
        w.y = -v.x / R;
    }
    const float spin = std::max(0.0f, std::abs(w.z) - BallPhysics::spinDeceleration * dt);
    w.z = std::copysign(spin, w.z);
    if (v != v0) ball.setVelocity(v);
    if (w != w0) ball.setAngularVelocity(w);
}
