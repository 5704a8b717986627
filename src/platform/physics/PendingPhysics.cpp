// Placeholder so the build links until the real implementation lands; the developer who
// implements these functions deletes this file.
#include "platform/physics/Physics.h"
namespace eng {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() {}
PhysicsWorld::~PhysicsWorld() {}
void PhysicsWorld::step(float) {}
bool PhysicsWorld::raycast(const Vec3&, const Vec3&, float, unsigned, RayHit&, bool,
                           const Collider*) const {
    return false;
}
} // namespace eng
