#pragma once
#include "platform/backend/physics/WorldEntry.h"
#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <memory>

namespace eng {

struct RigidBody::Impl {
    explicit Impl(RigidBody& owner) : owner(owner) {}

    bool inWorld() const { return body != nullptr; }
    void join(PhysicsWorld::Impl& world);
    /// A fresh Bullet body in place of the old one, with its settings, velocities and shape;
    /// returns the old one's activation state, which the caller puts back once it is placed.
    int renew();
    void leave();
    /// Drops the Bullet body of a world that is going away.
    void dropWorld();
    /// Takes the shape of `collider` (nullptr: none); keeps position and velocity.
    void useCollider(Collider* collider);
    /// The collider that shapes this body is leaving the world.
    void colliderLeaving(const Collider& collider);
    /// Mass, inertia, damping, factors, kinematic flag and continuous detection from `owner`.
    void applySettings();
    /// Takes pose `t` at once, bounds included: a body put somewhere and sent to sleep before
    /// the next step would otherwise be cast against, and met, where it was.
    void place(const btTransform& t);

    void makeBody();

    RigidBody& owner;
    WorldEntry entry;
    std::unique_ptr<btRigidBody> body;
    btEmptyShape noShape;
    bool continuous = false;
};

} // namespace eng
