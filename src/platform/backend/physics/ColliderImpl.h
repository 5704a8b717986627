#pragma once
#include "platform/backend/physics/WorldEntry.h"
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <memory>

namespace eng {

struct Collider::Impl {
    explicit Impl(Collider& owner) : owner(owner) {}

    bool inWorld() const { return world != nullptr; }
    void join();
    void leave();
    void dropWorld();
    /// Becomes a static collision object (no body shapes it any more).
    void makeStatic();
    /// A fresh shape, scaled as the object stands (and a fresh static object, if static).
    void renew();
    void makeFixed();
    void removeStatic();
    /// Friction, restitution and trigger flag onto a Bullet object this collider shapes.
    void applySurface(btCollisionObject& co) const;
    /// Sets the shape's scaling from the scene object's lossy scale.
    void applyScale(const Vec3& scale);
    /// Smallest half size of the scaled shape.
    float minHalfExtent() const;

    Collider& owner;
    PhysicsWorld::Impl* world = nullptr;
    std::unique_ptr<btConvexInternalShape> shape;
    std::unique_ptr<btCollisionObject> fixed; ///< when no body uses the shape
    WorldEntry entry;                         ///< of `fixed`
    RigidBody* body = nullptr;                ///< the body this collider shapes
};

} // namespace eng
