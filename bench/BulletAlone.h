/*
 * Builds a zero-gravity Bullet world from the picked box colliders of a scene, as static boxes,
 * and from equal spheres that can move only in the table's plane. The constructor leaves every
 * ball at the origin, so a caller first places them with restore() and then calls step()
 * repeatedly, going back to restore() whenever the same starting motion is wanted again. The world
 * holds only raw pointers: shapes, boxes and balls belong to the struct.
 */
#pragma once
// A plain Bullet world holding the same balls and cushion boxes as one of our scenes, with
// nothing of ours around them: the yardstick of the physics benchmarks.
#include "platform/Clock.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "table/BallPhysics.h"

#include <btBulletDynamicsCommon.h>
#include <functional>
#include <memory>
#include <vector>

struct BallState {
    eng::Vec3 position, velocity, spin;
};

struct BulletAlone {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btSphereShape sphere{BallPhysics::radius};
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    std::vector<std::unique_ptr<btRigidBody>> balls;

    /// The boxes of `scene` that `cushion` picks, and `ballCount` balls.
    BulletAlone(const eng::Scene& scene, size_t ballCount,
                const std::function<bool(const eng::SceneObject&)>& cushion) {
        // Bullet's default gravity pulls along negative y, which here lies in the table's plane,
        // so it has to be cleared.
        world.setGravity(btVector3(0, 0, 0));
        for (const auto& o : scene.objects()) {
            const auto* box = o->get<eng::BoxCollider>();
            if (!box || !cushion(*o)) continue;
            // btBoxShape takes half extents: a collider 2 wide becomes 1 to either side of its
            // centre.
            const eng::Vec3 half = box->size() / 2.0f, p = o->position();
            const eng::Quat q = o->rotation();
            boxShapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            auto co = std::make_unique<btCollisionObject>();
            // The raw pointer stays valid while boxShapes grows, because growth moves the
            // unique_ptrs and not the shapes.
            co->setCollisionShape(boxShapes.back().get());
            co->setWorldTransform(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
            co->setRestitution(BallPhysics::cushionMaterial.bounciness);
            co->setFriction(BallPhysics::cushionMaterial.friction);
            world.addCollisionObject(co.get());
            boxes.push_back(std::move(co));
        }
        btVector3 inertia;
        sphere.calculateLocalInertia(BallPhysics::mass, inertia);
        for (size_t i = 0; i < ballCount; ++i) {
            balls.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
                BallPhysics::mass, nullptr, &sphere, inertia)));
            btRigidBody& b = *balls.back();
            // Locks movement along z but leaves spin free about all three axes, so balls can still
            // roll.
            b.setLinearFactor(btVector3(1, 1, 0));
            b.setRestitution(BallPhysics::ballMaterial.bounciness);
            b.setFriction(BallPhysics::ballMaterial.friction);
            world.addRigidBody(&b);
        }
    }

    // Members die in reverse order, balls and boxes before world, so they must leave the world
    // first or its destructor would reach freed objects.
    ~BulletAlone() {
        for (auto& b : balls)
            world.removeRigidBody(b.get());
        for (auto& c : boxes)
            world.removeCollisionObject(c.get());
    }

    // Needs `s` to be no longer than balls; any balls beyond its end keep their state.
    void restore(const std::vector<BallState>& s) {
        for (size_t i = 0; i < s.size(); ++i) {
            btRigidBody& b = *balls[i];
            const eng::Vec3& p = s[i].position;
            b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            b.setInterpolationWorldTransform(b.getWorldTransform());
            b.setLinearVelocity(btVector3(s[i].velocity.x, s[i].velocity.y, 0));
            b.setAngularVelocity(btVector3(s[i].spin.x, s[i].spin.y, s[i].spin.z));
            // Bullet puts slow bodies to sleep and no longer moves them; forcing activation also
            // resets their sleep timer.
            b.activate(true);
        }
    }

    /// One game step, in the game's sub-steps.
    void step() {
        const btScalar dt = btScalar(eng::Clock::kStep);
        world.stepSimulation(dt, BallPhysics::subSteps, dt / BallPhysics::subSteps);
    }
};
