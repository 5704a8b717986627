#pragma once
// A rectangular test table: cushion boxes around a bed of width x height centred on the origin,
// balls made with BallPhysics, the cloth on every ball, stepped at 0.02 s. Four cushions, or
// six with the long ones split at the middle (by a gap too narrow for a ball).
#include "platform/Scene.h"
#include "platform/physics/Physics.h"
#include "table/BallContacts.h"
#include "table/BallPhysics.h"
#include "table/ClothFriction.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

/// Velocities of two balls at the first sub-step at which `when` holds (the moment a collision
/// has just happened, before the cloth has had time to bend the paths) and one sub-step
/// before it.
struct FirstMoment {
    FirstMoment(eng::PhysicsWorld& w, eng::RigidBody& a, eng::RigidBody& b,
                std::function<bool()> when)
        : world(w) {
        hook = world.addSubStepHook([&a, &b, this, when = std::move(when)](float) {
            if (seen) return;
            if (!when()) {
                beforeA = a.velocity();
                beforeB = b.velocity();
                spinBeforeA = a.angularVelocity();
                return;
            }
            seen = true;
            va = a.velocity();
            vb = b.velocity();
        });
    }
    ~FirstMoment() { world.removeSubStepHook(hook); }
    FirstMoment(const FirstMoment&) = delete;
    FirstMoment& operator=(const FirstMoment&) = delete;
    eng::PhysicsWorld& world;
    int hook;
    bool seen = false;
    eng::Vec3 va{0}, vb{0}, beforeA{0}, beforeB{0}, spinBeforeA{0};
};

class PhysicsTable {
  public:
    static constexpr float kStep = 0.02f;
    static constexpr float kRail = 0.5f; ///< cushion thickness
    static constexpr float kGap = 0.1f;  ///< between split cushions

    PhysicsTable(float width, float height, bool sixCushions = false)
        : width(width), height(height) {
        world.setSubSteps(BallPhysics::subSteps);
        const float w = width / 2, h = height / 2, t = kRail / 2;
        cushion(-w - t, 0, kRail, height);
        cushion(w + t, 0, kRail, height);
        for (float y : {-h - t, h + t}) {
            if (!sixCushions) {
                cushion(0, y, width + 2 * kRail, kRail);
                continue;
            }
            const float half = (width + 2 * kRail - kGap) / 2;
            cushion(-(half + kGap) / 2, y, half, kRail);
            cushion((half + kGap) / 2, y, half, kRail);
        }
    }

    eng::RigidBody& addBall(float x, float y, const std::string& tag = "Ball") {
        eng::SceneObject& o = scene.create("ball" + std::to_string(balls.size()));
        o.setTag(tag);
        o.setPosition({x, y, 0});
        eng::RigidBody& b = BallPhysics::makeBall(o);
        cloth.add(b);
        balls.push_back(&b);
        return b;
    }

    /// Fifteen object balls in a triangle, apex at (apexX, 0), pointing towards -x.
    void addRack(float apexX) {
        for (int row = 0; row < 5; ++row)
            for (int k = 0; k <= row; ++k)
                addBall(apexX + row * 1.75f * BallPhysics::radius,
                        (k - row / 2.0f) * 2.02f * BallPhysics::radius);
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.step(kStep);
    }

    /// The game's own rest test: a slow ball is put to sleep.
    bool settle() {
        bool all = true;
        for (eng::RigidBody* b : balls) {
            if (b->sleeping()) continue;
            const eng::Vec3 v = b->velocity();
            if (glm::dot(v, v) < 0.005f && glm::length(b->angularVelocity()) < 0.25f)
                b->sleep();
            else
                all = false;
        }
        return all;
    }

    /// Steps until every ball sleeps; false if that takes longer than `maxSeconds`.
    bool runToRest(float maxSeconds) {
        for (float t = 0; t < maxSeconds; t += kStep) {
            step();
            if (settle()) return true;
        }
        return false;
    }

    /// Speed of the ball's contact point over the bed.
    static float slip(const eng::RigidBody& b) {
        const eng::Vec3 s =
            b.velocity() + glm::cross(b.angularVelocity(), eng::Vec3(0, 0, BallPhysics::radius));
        return std::hypot(s.x, s.y);
    }

    /// Sets a ball rolling without slip at velocity v.
    static void roll(eng::RigidBody& b, const eng::Vec3& v) {
        b.setVelocity(v);
        b.setAngularVelocity({v.y / BallPhysics::radius, -v.x / BallPhysics::radius, 0});
    }

    void cushion(float x, float y, float sx, float sy) {
        eng::SceneObject& o = scene.create("cushion");
        o.setTag("bumper");
        o.setPosition({x, y, 0});
        BallPhysics::makeCushion(o, {sx, sy, 1});
    }

    float width, height;
    eng::PhysicsWorld world;
    eng::Scene scene{"table"};
    ClothFriction cloth{world};
    BallContacts contacts{world};
    std::vector<eng::RigidBody*> balls;
};
