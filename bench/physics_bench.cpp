// The physics of a 16-ball table: one 0.02 s step in motion and a break run to rest with our
// layer and the cloth, against Bullet alone stepping the same spheres and boxes with the same
// sub-steps.
#include "../tests/PhysicsTable.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace {

using eng::Vec3;

/// Cue ball and rack on a 6-cushion table, struck at full power.
struct Break {
    PhysicsTable table{8, 4, true};
    Break() {
        table.addBall(-3, 0.01f, "WhiteBall");
        table.addRack(1);
        table.step();
        table.balls[0]->addImpulse({BallPhysics::fullPullImpulse, 0, 0});
    }
};

struct BallState {
    Vec3 position, velocity, spin;
};

/// The balls 0.2 s after the break: every ball of the rack in motion.
std::vector<BallState> spreadState() {
    Break b;
    b.table.step(10);
    std::vector<BallState> out;
    for (eng::RigidBody* ball : b.table.balls)
        out.push_back({ball->position(), ball->velocity(), ball->angularVelocity()});
    return out;
}

constexpr int kStepsPerRun = 50; ///< steps taken from the spread state before it is restored

void TableStep(benchmark::State& state) {
    const std::vector<BallState> spread = spreadState();
    Break b;
    int n = 0;
    for (auto _ : state) {
        if (n++ % kStepsPerRun == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < spread.size(); ++i) {
                eng::RigidBody& ball = *b.table.balls[i];
                ball.setPosition(spread[i].position);
                ball.setVelocity(spread[i].velocity);
                ball.setAngularVelocity(spread[i].spin);
            }
            state.ResumeTiming();
        }
        b.table.step();
    }
}
BENCHMARK(TableStep);

void BreakToRest(benchmark::State& state) {
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Break>();
        state.ResumeTiming();
        steps = 0;
        while (!b->table.settle() && steps < 5000) {
            b->table.step();
            ++steps;
        }
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = steps;
}
BENCHMARK(BreakToRest)->Unit(benchmark::kMillisecond);

/// The same spheres and boxes in a plain Bullet world, nothing of ours around them.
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

    explicit BulletAlone(const PhysicsTable& table) {
        world.setGravity(btVector3(0, 0, 0));
        for (const auto& o : table.scene.objects()) {
            const auto* box = o->get<eng::BoxCollider>();
            if (!box) continue;
            const Vec3 half = box->size() / 2.0f, p = o->position();
            boxShapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            auto co = std::make_unique<btCollisionObject>();
            co->setCollisionShape(boxShapes.back().get());
            co->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            co->setRestitution(BallPhysics::cushionMaterial.bounciness);
            co->setFriction(BallPhysics::cushionMaterial.friction);
            world.addCollisionObject(co.get());
            boxes.push_back(std::move(co));
        }
        btVector3 inertia;
        sphere.calculateLocalInertia(BallPhysics::mass, inertia);
        for (std::size_t i = 0; i < table.balls.size(); ++i) {
            balls.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
                BallPhysics::mass, nullptr, &sphere, inertia)));
            btRigidBody& b = *balls.back();
            b.setLinearFactor(btVector3(1, 1, 0));
            b.setRestitution(BallPhysics::ballMaterial.bounciness);
            b.setFriction(BallPhysics::ballMaterial.friction);
            world.addRigidBody(&b);
        }
    }

    void restore(const std::vector<BallState>& s) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            btRigidBody& b = *balls[i];
            const Vec3& p = s[i].position;
            b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            b.setInterpolationWorldTransform(b.getWorldTransform());
            b.setLinearVelocity(btVector3(s[i].velocity.x, s[i].velocity.y, 0));
            b.setAngularVelocity(btVector3(s[i].spin.x, s[i].spin.y, s[i].spin.z));
            b.activate(true);
        }
    }

    ~BulletAlone() {
        for (auto& b : balls)
            world.removeRigidBody(b.get());
        for (auto& c : boxes)
            world.removeCollisionObject(c.get());
    }
};

void BulletAloneStep(benchmark::State& state) {
    const std::vector<BallState> spread = spreadState();
    Break b;
    BulletAlone bullet(b.table);
    const btScalar h = PhysicsTable::kStep / BallPhysics::subSteps;
    int n = 0;
    for (auto _ : state) {
        if (n++ % kStepsPerRun == 0) {
            state.PauseTiming();
            bullet.restore(spread);
            state.ResumeTiming();
        }
        bullet.world.stepSimulation(PhysicsTable::kStep, BallPhysics::subSteps, h);
    }
}
BENCHMARK(BulletAloneStep);

} // namespace

