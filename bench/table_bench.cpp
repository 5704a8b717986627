// The match scene's physics as the game runs it: the real "GameScene" of level 19 (the cue
// ball and a rack of fifteen on table 19), headless. One 0.02 s frame of the break in motion
// (the engine's step with every behaviour of the table: ball bodies, guards, pocket kicks,
// motion watch, cloth) against Bullet alone stepping the same 16 spheres and the table's 6
// cushion boxes with the same sub-steps, and a full break from the strike to rest.
#include "flow/GameControllerScript.h"
#include "match/CueController.h"
#include "match/GameManager.h"
#include "match/GlobalGameHandler.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "scenes/Game.h"
#include "scenes/LevelData.h"
#include "scenes/game/GameScene.h"
#include "table/BallPhysics.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using eng::Vec3;
constexpr int kLevel = 19;
constexpr int kSpreadSteps = 10; ///< the rack is in motion 0.2 s after the strike
constexpr int kStepsPerRun = 25; ///< timed steps before the break is set up again
constexpr int kBulletRuns = 200; ///< runs of Bullet alone for the comparison

struct BallState {
    Vec3 position, velocity, spin;
};

/// A headless engine on a throw-away data directory with the game scene registered.
class Match {
  public:
    Match() {
        dir_ =
            std::filesystem::temp_directory_path() / ("baize-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::setLogEcho(false);
        engine_ = std::make_unique<eng::Engine>(eng::EngineOptions{dir_.string()});
        registerGameScene(*engine_, LevelData::shipped(), false);
    }
    ~Match() {
        engine_.reset();
        std::filesystem::remove_all(dir_);
        eng::setLogEcho(true);
    }

    /// Level 19 from its first frame, struck at full power into the rack.
    void breakOff() {
        GameManager::Instance() = GameManager();
        startLevel(*engine_, kLevel);
        frame();
        frame();
        GameManager& gm = GameManager::Instance();
        auto* cue = engine_->scene().findBehaviour<CueController>();
        gm.cueController = cue;
        gm.gameControllerScript = cue->gameControllerScript = GameControllerScript::gameController;
        cue->isServer = cue->dataSent = cue->ballsInMovement = true;
        gm.stopTimer = true;
        gm.balls[0]->get<eng::RigidBody>()->addImpulse({BallPhysics::fullPullImpulse, 0.002f, 0});
    }
    void frame() { engine_->frame(eng::Clock::kStep); }
    bool resting() const { return !GameManager::Instance().cueController->dataSent; }
    std::vector<BallState> balls() const {
        std::vector<BallState> out;
        for (eng::SceneObject* b : GameManager::Instance().balls) {
            const auto* rb = b->get<eng::RigidBody>();
            out.push_back({rb->position(), rb->velocity(), rb->angularVelocity()});
        }
        return out;
    }
    eng::Scene& scene() { return engine_->scene(); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

/// The same spheres and the shown table's cushion boxes in a plain Bullet world.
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

    BulletAlone(eng::Scene& scene, size_t ballCount) {
        world.setGravity(btVector3(0, 0, 0));
        for (const auto& o : scene.objects()) {
            const auto* box = o->get<eng::BoxCollider>();
            if (!box || !o->activeInHierarchy() || o->name().find("cushion") == std::string::npos)
                continue;
            const Vec3 half = box->size() / 2.0f, p = o->position();
            const eng::Quat q = o->rotation();
            boxShapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
            auto co = std::make_unique<btCollisionObject>();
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
            b.setLinearFactor(btVector3(1, 1, 0));
            b.setRestitution(BallPhysics::ballMaterial.bounciness);
            b.setFriction(BallPhysics::ballMaterial.friction);
            world.addRigidBody(&b);
        }
    }
    ~BulletAlone() {
        for (auto& b : balls)
            world.removeRigidBody(b.get());
        for (auto& c : boxes)
            world.removeCollisionObject(c.get());
    }

    void restore(const std::vector<BallState>& s) {
        for (size_t i = 0; i < s.size(); ++i) {
            btRigidBody& b = *balls[i];
            const Vec3& p = s[i].position;
            b.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            b.setInterpolationWorldTransform(b.getWorldTransform());
            b.setLinearVelocity(btVector3(s[i].velocity.x, s[i].velocity.y, 0));
            b.setAngularVelocity(btVector3(s[i].spin.x, s[i].spin.y, s[i].spin.z));
            b.activate(true);
        }
    }
    void step() {
        const btScalar dt = btScalar(eng::Clock::kStep);
        world.stepSimulation(dt, BallPhysics::subSteps, dt / BallPhysics::subSteps);
    }
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void GameSceneStep(benchmark::State& state) {
    Match match;
    match.breakOff();
    for (int i = 0; i < kSpreadSteps; ++i)
        match.frame();
    const std::vector<BallState> spread = match.balls();
    Clock::duration ours{};
    long long oursSteps = 0;
    int n = 0;
    for (auto _ : state) {
        if (n++ % kStepsPerRun == 0) {
            state.PauseTiming();
            match.breakOff();
            for (int i = 0; i < kSpreadSteps; ++i)
                match.frame();
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        match.frame();
        ours += Clock::now() - t0;
        ++oursSteps;
    }

    BulletAlone bullet(match.scene(), spread.size());
    Clock::duration alone{};
    for (int run = 0; run < kBulletRuns; ++run) {
        bullet.restore(spread);
        const auto t0 = Clock::now();
        for (int i = 0; i < kStepsPerRun; ++i)
            bullet.step();
        alone += Clock::now() - t0;
    }
    const double ourStep = seconds(ours) / double(oursSteps);
    const double bulletStep = seconds(alone) / double(kBulletRuns * kStepsPerRun);
    state.counters["ourStepUs"] = ourStep * 1e6;
    state.counters["bulletAloneStepUs"] = bulletStep * 1e6;
    state.counters["ratio"] = ourStep / bulletStep;
}
BENCHMARK(GameSceneStep);

void GameSceneBreakToRest(benchmark::State& state) {
    Match match;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        match.breakOff();
        state.ResumeTiming();
        steps = 0;
        while (!match.resting() && steps < 10000) {
            match.frame();
            ++steps;
        }
    }
    state.counters["steps"] = steps;
    state.counters["gameSeconds"] = steps * eng::Clock::kStep;
}
BENCHMARK(GameSceneBreakToRest)->Unit(benchmark::kMillisecond);

} // namespace
