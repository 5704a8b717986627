// The physics of a 16-ball table: one 0.02 s step in motion and a break run to rest with our
// layer and the cloth, against Bullet alone stepping the same spheres and boxes with the same
// sub-steps.
#include "../tests/PhysicsTable.h"
#include "BulletAlone.h"

#include <benchmark/benchmark.h>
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

void BulletAloneStep(benchmark::State& state) {
    const std::vector<BallState> spread = spreadState();
    Break b;
    BulletAlone bullet(b.table.scene, b.table.balls.size(),
                       [](const eng::SceneObject&) { return true; });
    int n = 0;
    for (auto _ : state) {
        if (n++ % kStepsPerRun == 0) {
            state.PauseTiming();
            bullet.restore(spread);
            state.ResumeTiming();
        }
        bullet.step();
    }
}
BENCHMARK(BulletAloneStep);

} // namespace
