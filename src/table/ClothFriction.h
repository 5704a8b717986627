#pragma once
// The cloth under the balls, applied before every physics sub-step: Bullet has no normal force
// on a bed when z is frozen, so bed friction is ours. A ball slides with friction at its
// contact with the bed until it rolls, then meets rolling resistance; its spin about the
// table's normal decays on its own.
#include "platform/physics/Physics.h"

#include <vector>

class ClothFriction {
  public:
    explicit ClothFriction(eng::PhysicsWorld& world);
    ~ClothFriction();
    ClothFriction(const ClothFriction&) = delete;
    ClothFriction& operator=(const ClothFriction&) = delete;

    /// The cloth acts on `ball` while it is on the bed (z frozen), awake and in the world.
    /// A ball must be removed before its object is deleted.
    void add(eng::RigidBody& ball);
    void remove(eng::RigidBody& ball);

    /// One sub-step of `dt` seconds of cloth on one ball.
    static void apply(eng::RigidBody& ball, float dt);

  private:
    eng::PhysicsWorld& world_;
    int hook_;
    std::vector<eng::Ref<eng::RigidBody>> balls_;
};
