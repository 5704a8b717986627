#pragma once
// A rectangular test table: four cushion boxes around a bed of width x height centred on the
// origin, balls made with BallPhysics, the cloth on every ball, stepped at 0.02 s.
#include "platform/Scene.h"
#include "platform/physics/Physics.h"
#include "table/BallPhysics.h"
#include "table/ClothFriction.h"

#include <cmath>
#include <string>
#include <vector>

class PhysicsTable {
  public:
    static constexpr float kStep = 0.02f;
    static constexpr float kRail = 0.5f; ///< cushion thickness

    PhysicsTable(float width, float height) : width(width), height(height) {
        world.setSubSteps(BallPhysics::subSteps);
        const float w = width / 2, h = height / 2, t = kRail / 2;
        const struct {
            float x, y, sx, sy;
        } rails[] = {{0, -h - t, width + 2 * kRail, kRail},
                     {0, h + t, width + 2 * kRail, kRail},
                     {-w - t, 0, kRail, height},
                     {w + t, 0, kRail, height}};
        for (const auto& r : rails) {
            eng::SceneObject& o = scene.create("cushion");
            o.setTag("bumper");
            o.setPosition({r.x, r.y, 0});
            BallPhysics::makeCushion(o, {r.sx, r.sy, 1});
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

    float width, height;
    eng::PhysicsWorld world;
    eng::Scene scene{"table"};
    ClothFriction cloth{world};
    std::vector<eng::RigidBody*> balls;
};
