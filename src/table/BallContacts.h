#pragma once
// How balls meet cushions and each other, put in the physics engine's place for those pairs.
//
// Cushions (Han 2005, "Dynamics in carom and three cushion billiards"): the cushion's nose
// stands above the ball's equator, so its impulse acts through a point above the centre and
// changes the spin as well as the velocity. The normal impulse gives the restitution; friction
// at the nose stops the slip there, or slides at the cushion's friction when it cannot.
// Ball on ball: the engine's solver keeps the impact, with a friction that falls with the slip
// speed at the contact (Alciatore's fit to measured throw).
#include "platform/Math.h"
#include "platform/physics/Physics.h"

class BallContacts {
  public:
    explicit BallContacts(eng::PhysicsWorld& world);
    ~BallContacts();
    BallContacts(const BallContacts&) = delete;
    BallContacts& operator=(const BallContacts&) = delete;

    /// A ball on the bed meeting a cushion: `normal` is horizontal, from the cushion towards
    /// the ball. Nothing changes for a ball moving away from the cushion.
    static void cushionImpact(eng::Vec3& velocity, eng::Vec3& angularVelocity,
                              const eng::Vec3& normal);
    /// Ball-on-ball friction at a slip speed in metres per second.
    static float ballFriction(float slipMetresPerSecond);

  private:
    static void resolve(eng::ContactPoint& contact);
    eng::PhysicsWorld& world_;
};
