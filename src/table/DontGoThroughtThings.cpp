#include "table/DontGoThroughtThings.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {
/// A move longer than the ball's speed could carry it in a step is a placement (re-spot, tray,
/// ball in hand), not a motion: sweeping it would drop the ball on whatever lies between.
constexpr float kMoveSlack = 1.5f, kMoveTolerance = 0.01f;
} // namespace

void DontGoThroughtThings::onStart() {
    rigid_ = object().get<eng::RigidBody>();
    sphere_ = object().get<eng::SphereCollider>();
    if (!rigid_ || !sphere_) return;
    const eng::Vec3 half = sphere_->halfExtents();
    minimumExtent = std::min({half.x, half.y, half.z});
    partialExtent = minimumExtent * (1.0f - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
    radius = sphere_->radius() * object().lossyScale().x;
    previousPosition = rigid_->position();
    previousSpeed_ = glm::length(rigid_->velocity());
}

void DontGoThroughtThings::onStep() {
    if (!rigid_ || !sphere_) return;
    const eng::Vec3 position = rigid_->position();
    const eng::Vec3 m = position - previousPosition;
    const float s = glm::dot(m, m);
    const float speed = glm::length(rigid_->velocity());
    const float reach =
        std::max(speed, previousSpeed_) * float(eng::Clock::kStep) * kMoveSlack + kMoveTolerance;
    previousSpeed_ = speed;
    if (s > sqrMinimumExtent && s <= reach * reach) {
        eng::RayHit hit;
        const eng::PhysicsWorld& world = eng::Engine::get().physics();
        if (world.sphereCast(previousPosition, radius, m, std::sqrt(s), layerMask, hit, false,
                             sphere_)) {
            if (!hit.collider) return;
            if (!hit.collider->isTrigger() && hit.collider->object().tag() != object().tag())
                rigid_->setPosition(previousPosition + eng::safeNormalize(m) * hit.distance);
        }
    }
    previousPosition = rigid_->position();
}
