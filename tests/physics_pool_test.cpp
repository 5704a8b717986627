// The balls, cushions and cloth of the real game scene against the known rules of pool.
#include "match/CueController.h"
#include "platform/physics/Physics.h"
#include "table/BallPhysics.h"
#include "table_fixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using eng::RigidBody;
using eng::Vec3;
constexpr float R = BallPhysics::radius, U = BallPhysics::unitsPerMetre;
/// Table 1: x from -5.17 to 5.20, y from -3.10 to 1.80 for a ball's centre.
constexpr int kLevel = 1;

float headingDeg(const Vec3& v) {
    return glm::degrees(std::atan2(v.y, v.x));
}

/// Speed of the ball's contact point over the bed.
float slip(const RigidBody& b) {
    const Vec3 s = b.velocity() + glm::cross(b.angularVelocity(), Vec3(0, 0, R));
    return std::hypot(s.x, s.y);
}

/// Sets a ball rolling without slip at velocity v.
void roll(RigidBody& b, const Vec3& v) {
    b.setVelocity(v);
    b.setAngularVelocity({v.y / R, -v.x / R, 0});
}

/// Velocities of two balls at the first sub-step after `when` holds (the moment a collision
/// has just happened, before the cloth has had time to bend the paths) and one sub-step
/// before it.
struct FirstMoment {
    FirstMoment(eng::PhysicsWorld& w, RigidBody& a, RigidBody& b, std::function<bool()> when)
        : world(w) {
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

class PoolPhysics : public TableFixture {
  protected:
    /// Level 1 with the cue ball and ball "1" where the case wants them and ball "2" parked in
    /// a corner out of the way.
    void setUpTable(Vec3 cue, Vec3 object = {4.5f, 1.5f, 0}) {
        startLevel(kLevel);
        place("WhiteBall", cue.x, cue.y);
        place("1", object.x, object.y);
        place("2", 4.6f, -2.9f);
        step();
    }
    RigidBody& cueBall() { return body("WhiteBall"); }
    RigidBody& objectBall() { return body("1"); }
    FirstMoment firstHit() {
        return FirstMoment(engine->physics(), cueBall(), objectBall(),
                           [this] { return objectBall().velocity() != Vec3(0); });
    }
    /// Steps until the cue ball rolls again after the hit; false if it takes over `n` steps.
    bool stepUntilRolling(const FirstMoment& hit, int n) {
        for (int i = 0; i < n; ++i) {
            if (hit.seen && slip(cueBall()) < 1e-3f) return true;
            step();
        }
        return false;
    }
};

TEST_F(PoolPhysics, PullImpulsesGiveTheCueBallItsSpeed) {
    const struct {
        float impulse, metresPerSecond;
    } cases[] = {{BallPhysics::fullPullImpulse, 5.0f}, {0.031f, 0.1f}};
    for (const auto& c : cases) {
        setUpTable({-2, -0.6f, 0});
        cueBall().addImpulse({c.impulse, 0, 0});
        EXPECT_NEAR(cueBall().velocity().x / U, c.metresPerSecond, 1e-3f) << c.impulse;
    }
}

TEST_F(PoolPhysics, CentreHitStartsRollingAtFiveSeventhsOfItsSpeed) {
    for (float power : {0.1f, 0.3f, 0.5f}) {
        setUpTable({-4.8f, -0.646f, 0});
        const float impulse = power * BallPhysics::fullPullImpulse;
        cueBall().addImpulse({impulse, 0, 0});
        const float v0 = impulse / BallPhysics::mass;
        int steps = 0;
        for (; steps < 200 && slip(cueBall()) > 1e-3f; ++steps)
            step();
        ASSERT_LT(steps, 200) << "never rolled at power " << power;
        EXPECT_GT(steps, 1) << "rolled at once at power " << power;
        EXPECT_NEAR(cueBall().velocity().x / v0, 5.0f / 7.0f, 0.03f * 5 / 7) << power;
        EXPECT_NEAR(cueBall().velocity().y, 0, 1e-4f);
    }
}

TEST_F(PoolPhysics, RollingHalfBallHitSendsTheCueBallOffAt33Point7Degrees) {
    for (float speed : {1.0f, 2.0f, 3.0f}) {
        // Centres one radius apart across the line: a half-ball hit, the cue ball going off
        // towards the bottom rail.
        setUpTable({-3, 0.6f, 0}, {-2, 0.6f + R, 0});
        roll(cueBall(), {speed * U, 0, 0});
        FirstMoment hit = firstHit();
        ASSERT_TRUE(stepUntilRolling(hit, 500)) << speed;
        // The cue ball leaves on the tangent line, then its forward roll bends it back.
        EXPECT_NEAR(-headingDeg(cueBall().velocity()), 33.7f, 2.0f) << speed << " m/s";
        EXPECT_NEAR(headingDeg(hit.vb), 30.0f, 2.0f) << "object ball, " << speed << " m/s";
    }
}

TEST_F(PoolPhysics, StunHalfBallHitSeparatesAt87Point5Degrees) {
    for (float speed : {1.0f, 2.0f, 4.0f}) {
        setUpTable({-2 * R * 0.866f - 0.02f, -0.6f, 0}, {0, -0.6f + R, 0});
        cueBall().setVelocity({speed * U, 0, 0}); // sliding without spin: a stun shot
        FirstMoment hit = firstHit();
        step(5);
        ASSERT_TRUE(hit.seen) << speed;
        // The object ball's line is the line of centres at contact, 30 degrees off the shot.
        EXPECT_NEAR(30.0f - headingDeg(hit.va), 87.5f, 2.0f) << "cue ball, " << speed << " m/s";
        // Ball-on-ball friction throws the object ball a little off that line.
        const float thrown = 30.0f - headingDeg(hit.vb);
        EXPECT_GT(thrown, 1.5f) << speed;
        EXPECT_LT(thrown, 4.0f) << speed;
    }
}

TEST_F(PoolPhysics, StraightHitsStunDrawAndFollow) {
    const struct {
        const char* name;
        float tip; ///< strike point below (+) or above (-) the centre, in radii
    } cases[] = {{"stun", 0.0f}, {"draw", 0.5f}, {"follow", -0.5f}};
    for (const auto& c : cases) {
        setUpTable({-4, -0.646f, 0}, {-3, -0.646f, 0});
        FirstMoment hit = firstHit();
        if (c.tip == 0) {
            cueBall().setVelocity({2 * U, 0, 0});
        } else {
            cueBall().addImpulseAtPoint({0.6f * BallPhysics::fullPullImpulse, 0, 0},
                                        cueBall().position() + Vec3(0, 0, c.tip * R));
        }
        const float struckAt = cueBall().position().x;
        ASSERT_TRUE(stepUntilRolling(hit, 400)) << c.name;
        const float before = hit.beforeA.x;
        EXPECT_NEAR(hit.vb.x / before, 0.975f, 0.01f) << c.name << ": restitution 0.95";
        const float vx = cueBall().velocity().x;
        if (c.tip == 0) {
            EXPECT_NEAR(hit.va.x / before, 0.025f, 0.01f) << "the stunned cue ball stops dead";
        } else if (c.tip > 0) {
            EXPECT_LT(vx, -0.5f * U) << "a draw comes back towards the cue";
            ASSERT_TRUE(runUntil([&] { return cueBall().position().x < struckAt; }, 5))
                << "and back past where it was struck";
        } else {
            EXPECT_GT(vx, 0.5f * U) << "a follow goes on after the object ball";
            ASSERT_TRUE(runUntil([&] { return cueBall().position().x > -3; }, 5));
        }
        EXPECT_NEAR(cueBall().position().y, -0.646f, 1e-3f) << c.name;
    }
}

TEST_F(PoolPhysics, SlowBallLeavesACushionAtItsAngleOfIncidence) {
    // Angles from the cushion's normal: 30 degrees, and 30 degrees to the cushion itself.
    // The top cushion's nose is 0.2 beyond the cue ball's upper limit of 1.80.
    for (float incidence : {30.0f, 60.0f}) {
        setUpTable({-2.5f, 1.0f, 0});
        const float a = glm::radians(incidence);
        roll(cueBall(), Vec3(std::sin(a), std::cos(a), 0) * (0.5f * U));
        FirstMoment bounce(engine->physics(), cueBall(), cueBall(),
                           [this] { return cueBall().velocity().y < 0; });
        step(50);
        ASSERT_TRUE(bounce.seen) << incidence;
        EXPECT_NEAR(glm::degrees(std::atan2(bounce.va.x, -bounce.va.y)), incidence, 4.0f);
        // The cushion's restitution: 0.8 of the speed into it comes back out (less what the
        // cloth takes in the sub-step).
        EXPECT_NEAR(-bounce.va.y / bounce.beforeA.y, 0.8f, 0.03f) << incidence;
    }
}

TEST_F(PoolPhysics, SpinAboutTheNormalDiesAwayAtItsDeceleration) {
    setUpTable({0, -0.6f, 0});
    cueBall().setAngularVelocity({0, 0, 20});
    step(50); // one second
    EXPECT_NEAR(cueBall().angularVelocity().z, 20 - BallPhysics::spinDeceleration, 0.1f);
    step(75);
    EXPECT_EQ(cueBall().angularVelocity().z, 0);
    EXPECT_EQ(cueBall().velocity(), Vec3(0)) << "spin on the spot moves nothing";
}

TEST_F(PoolPhysics, IdenticalBreaksEndBitForBit) {
    // Level 19: fifteen balls in a rack, broken at full power from the cue-ball marker.
    auto breakOff = [this](std::vector<Vec3>& start) {
        makeEngine();
        startLevel(19);
        start.clear();
        for (eng::SceneObject* b : gm().balls)
            start.push_back(b->position());
        armShot();
        cueBall().addImpulse({BallPhysics::fullPullImpulse, 0.002f, 0});
        EXPECT_TRUE(runUntil([this] { return !cue().dataSent; }, 90));
        std::vector<Vec3> end;
        for (eng::SceneObject* b : gm().balls)
            end.push_back(b->position());
        return end;
    };
    std::vector<Vec3> start;
    const std::vector<Vec3> first = breakOff(start);
    EXPECT_EQ(breakOff(start), first);
    int moved = 0;
    for (std::size_t i = 1; i < first.size(); ++i)
        moved += glm::distance(first[i], start[i]) > 2 * R;
    // The level's rack is loose: the apex passes most of the blow through to the back corners.
    EXPECT_GE(moved, 4) << "the break spread the rack";
}

} // namespace
