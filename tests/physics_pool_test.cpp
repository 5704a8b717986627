// The balls, cushions and cloth against the known rules of pool, on a table stepped as the game
// steps it.
#include "PhysicsTable.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using eng::RigidBody;
using eng::Vec3;
constexpr float R = BallPhysics::radius, U = BallPhysics::unitsPerMetre;

float headingDeg(const Vec3& v) {
    return glm::degrees(std::atan2(v.y, v.x));
}

/// Velocities of two balls at the first sub-step after `when` holds (the moment a collision
/// has just happened, before the cloth has had time to bend the paths) and one sub-step
/// before it.
struct FirstMoment {
    FirstMoment(PhysicsTable& t, RigidBody& a, RigidBody& b, std::function<bool()> when)
        : world(t.world) {
        hook = world.addSubStepHook([&a, &b, this, when = std::move(when)](float) {
            if (seen) return;
            if (!when()) {
                beforeA = a.velocity();
                beforeB = b.velocity();
                return;
            }
            seen = true;
            va = a.velocity();
            vb = b.velocity();
        });
    }
    ~FirstMoment() { world.removeSubStepHook(hook); }
    eng::PhysicsWorld& world;
    int hook;
    bool seen = false;
    Vec3 va{0}, vb{0}, beforeA{0}, beforeB{0};
};

TEST(PoolPhysics, PullImpulsesGiveTheCueBallItsSpeed) {
    const struct {
        float impulse, metresPerSecond;
    } cases[] = {{BallPhysics::fullPullImpulse, 5.0f}, {0.031f, 0.1f}};
    for (const auto& c : cases) {
        PhysicsTable t(10, 5);
        RigidBody& cue = t.addBall(0, 0, "WhiteBall");
        t.step();
        cue.addImpulse({c.impulse, 0, 0});
        EXPECT_NEAR(cue.velocity().x / U, c.metresPerSecond, 1e-3f) << c.impulse;
    }
}

TEST(PoolPhysics, CentreHitStartsRollingAtFiveSeventhsOfItsSpeed) {
    for (float power : {0.1f, 0.5f, 1.0f}) {
        PhysicsTable t(60, 5);
        RigidBody& cue = t.addBall(-28, 0, "WhiteBall");
        t.step();
        const float impulse = power * BallPhysics::fullPullImpulse;
        cue.addImpulse({impulse, 0, 0});
        const float v0 = impulse / BallPhysics::mass;
        int steps = 0;
        for (; steps < 200 && PhysicsTable::slip(cue) > 1e-3f; ++steps)
            t.step();
        ASSERT_LT(steps, 200) << "never rolled at power " << power;
        EXPECT_GT(steps, 1) << "rolled at once at power " << power;
        EXPECT_NEAR(cue.velocity().x / v0, 5.0f / 7.0f, 0.03f * 5 / 7) << power;
        EXPECT_NEAR(cue.velocity().y, 0, 1e-4f);
    }
}

TEST(PoolPhysics, RollingHalfBallHitSendsTheCueBallOffAt33Point7Degrees) {
    for (float speed : {1.0f, 2.0f, 4.0f}) {
        PhysicsTable t(40, 30);
        RigidBody& cue = t.addBall(-1, 0, "WhiteBall");
        RigidBody& object = t.addBall(0, R); // centres one radius apart: a half-ball hit
        t.step();
        PhysicsTable::roll(cue, {speed * U, 0, 0});
        FirstMoment hit(t, cue, object, [&] { return object.velocity() != Vec3(0); });
        int steps = 0;
        while (steps < 500 && !(hit.seen && PhysicsTable::slip(cue) < 1e-3f)) {
            t.step();
            ++steps;
        }
        ASSERT_LT(steps, 500) << speed;
        // The cue ball leaves on the tangent line, then its forward roll bends it back.
        EXPECT_NEAR(-headingDeg(cue.velocity()), 33.7f, 2.0f) << speed << " m/s";
        EXPECT_NEAR(headingDeg(hit.vb), 30.0f, 2.0f) << "object ball, " << speed << " m/s";
    }
}

TEST(PoolPhysics, StunHalfBallHitSeparatesAt87Point5Degrees) {
    for (float speed : {1.0f, 2.0f, 4.0f}) {
        PhysicsTable t(40, 30);
        RigidBody& cue = t.addBall(-2 * R * 0.866f - 0.02f, 0, "WhiteBall");
        RigidBody& object = t.addBall(0, R);
        t.step();
        cue.setVelocity({speed * U, 0, 0}); // sliding without spin: a stun shot
        FirstMoment hit(t, cue, object, [&] { return object.velocity() != Vec3(0); });
        t.step(5);
        ASSERT_TRUE(hit.seen) << speed;
        // The object ball's line is the line of centres at contact, 30 degrees off the shot.
        EXPECT_NEAR(30.0f - headingDeg(hit.va), 87.5f, 2.0f) << "cue ball, " << speed << " m/s";
        // Ball-on-ball friction throws the object ball a little off that line.
        const float thrown = 30.0f - headingDeg(hit.vb);
        EXPECT_GT(thrown, 1.5f) << speed;
        EXPECT_LT(thrown, 4.0f) << speed;
    }
}

TEST(PoolPhysics, StraightHitsStunDrawAndFollow) {
    const struct {
        const char* name;
        float tip; ///< strike point below (+) or above (-) the centre, in radii
    } cases[] = {{"stun", 0.0f}, {"draw", 0.5f}, {"follow", -0.5f}};
    for (const auto& c : cases) {
        PhysicsTable t(40, 10);
        RigidBody& cue = t.addBall(-1, 0, "WhiteBall");
        RigidBody& object = t.addBall(0, 0);
        t.step();
        FirstMoment hit(t, cue, object, [&] { return object.velocity() != Vec3(0); });
        if (c.tip == 0) {
            cue.setVelocity({2 * U, 0, 0});
        } else {
            cue.addImpulseAtPoint({0.6f * BallPhysics::fullPullImpulse, 0, 0},
                                  cue.position() + Vec3(0, 0, c.tip * R));
        }
        ASSERT_TRUE(t.runToRest(60)) << c.name;
        ASSERT_TRUE(hit.seen) << c.name;
        const float before = hit.beforeA.x;
        EXPECT_NEAR(hit.vb.x / before, 0.975f, 0.01f) << c.name << ": restitution 0.95";
        if (c.tip == 0) {
            EXPECT_NEAR(hit.va.x / before, 0.025f, 0.01f) << "the stunned cue ball stops dead";
        } else if (c.tip > 0) {
            EXPECT_LT(cue.position().x, -1) << "a draw comes back past where it was struck";
        } else {
            EXPECT_GT(cue.position().x, 0) << "a follow goes on after the object ball";
        }
        EXPECT_NEAR(cue.position().y, 0, 1e-3f) << c.name;
    }
}

TEST(PoolPhysics, SlowBallLeavesACushionAtItsAngleOfIncidence) {
    // Angles from the cushion's normal: 30 degrees, and 30 degrees to the cushion itself.
    for (float incidence : {30.0f, 60.0f}) {
        PhysicsTable t(30, 10); // long cushion at y = 5
        RigidBody& ball = t.addBall(0, 4);
        t.step();
        const float a = glm::radians(incidence);
        PhysicsTable::roll(ball, Vec3(std::sin(a), std::cos(a), 0) * (0.5f * U));
        FirstMoment bounce(t, ball, ball, [&] { return ball.velocity().y < 0; });
        t.step(50);
        ASSERT_TRUE(bounce.seen) << incidence;
        EXPECT_NEAR(glm::degrees(std::atan2(bounce.va.x, -bounce.va.y)), incidence, 4.0f);
        // The cushion's restitution: 0.8 of the speed into it comes back out (less what the
        // cloth takes in the sub-step).
        EXPECT_NEAR(-bounce.va.y / bounce.beforeA.y, 0.8f, 0.03f) << incidence;
    }
}

TEST(PoolPhysics, SpinAboutTheNormalDiesAwayAtItsDeceleration) {
    PhysicsTable t(10, 5);
    RigidBody& ball = t.addBall(0, 0);
    t.step();
    ball.setAngularVelocity({0, 0, 20});
    t.step(50); // one second
    EXPECT_NEAR(ball.angularVelocity().z, 20 - BallPhysics::spinDeceleration, 0.1f);
    t.step(75);
    EXPECT_EQ(ball.angularVelocity().z, 0);
    EXPECT_EQ(ball.velocity(), Vec3(0)) << "spin on the spot moves nothing";
}

TEST(PoolPhysics, IdenticalBreaksEndBitForBit) {
    auto breakOff = [](std::vector<Vec3>& start) {
        PhysicsTable t(8, 4);
        RigidBody& cue = t.addBall(-3, 0.01f, "WhiteBall");
        t.addRack(1);
        for (RigidBody* b : t.balls)
            start.push_back(b->position());
        t.step();
        cue.addImpulse({BallPhysics::fullPullImpulse, 0, 0});
        t.runToRest(90);
        std::vector<Vec3> end;
        for (RigidBody* b : t.balls)
            end.push_back(b->position());
        return end;
    };
    std::vector<Vec3> start;
    const std::vector<Vec3> first = breakOff(start);
    EXPECT_EQ(breakOff(start), first);
    int moved = 0;
    for (std::size_t i = 1; i < first.size(); ++i)
        moved += glm::distance(first[i], start[i]) > 2 * R;
    EXPECT_GE(moved, 10) << "the break spread the rack";
}

} // namespace
