// The real "GameScene" as the player sees it, drawn offscreen: one frame with every ball
// rolling, split into the game's update, the fixed physics steps (the behaviours' step hooks
// and Bullet) and the render submission (as waited for, and as CPU time of our own thread);
// the time from an empty process state to the first drawn frame; and the resident memory
// after a minute of play.
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/render/GlRenderBackend.h"
#include "scenes/Game.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
/// The level with a full rack: fifteen object balls and the cue ball.
constexpr int kLevel = 19;
constexpr float kMinSpeed = 1.5f, kKickSpeed = 4.0f;

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

/// CPU seconds this thread has used: our own work, without the time spent waiting for the
/// driver's threads.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// A game on level kLevel with the offscreen renderer, its store in a fresh directory.
struct LiveMatch {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("baize-bench-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Engine> engine;
    eng::GlRenderBackend* gl = nullptr;
    std::vector<eng::RigidBody*> balls;

    LiveMatch() {
        eng::setLogEcho(false);
        std::filesystem::remove_all(dir);
        engine = std::make_unique<eng::Engine>(eng::EngineOptions{dir.string(), 7});
        registerGame(*engine, GameOptions{});
        auto renderer = eng::makeOffscreenRenderer(engine->screen());
        gl = static_cast<eng::GlRenderBackend*>(renderer.get());
        if (renderer) engine->setRenderer(std::move(renderer));
        startLevel(*engine, kLevel);
        engine->frame(kFrame);
        for (const char* tag : {"WhiteBall", "Ball"})
            for (eng::SceneObject* o : engine->scene().findAllWithTag(tag))
                if (auto* body = o->get<eng::RigidBody>()) balls.push_back(body);
    }
    ~LiveMatch() {
        engine.reset();
        std::filesystem::remove_all(dir);
        eng::setLogEcho(true);
    }
    /// Keeps every ball rolling: a ball that slows down gets a new push.
    void keepRolling() {
        for (eng::RigidBody* b : balls)
            if (glm::length(b->velocity()) < kMinSpeed) {
                const float a = engine->randomRange(0, 6.2831853f);
                b->setVelocity({std::cos(a) * kKickSpeed, std::sin(a) * kKickSpeed, 0});
            }
    }
};

void GameSceneFrame(benchmark::State& state) {
    LiveMatch m;
    if (!m.gl) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    m.engine->setQuality(int(state.range(0)));
    // The first drawing paints and uploads the pictures: that belongs to the start-up.
    m.engine->render();
    m.gl->finish();
    double update = 0, physics = 0, render = 0, renderCpu = 0;
    for (auto _ : state) {
        m.keepRolling();
        const auto start = Clock::now();
        m.engine->frame(kFrame);
        const double frame = seconds(start);
        const auto drawStart = Clock::now();
        const double drawCpu = threadCpuSeconds();
        m.engine->render();
        render += seconds(drawStart);
        renderCpu += threadCpuSeconds() - drawCpu;
        physics += m.engine->lastPhysicsSeconds();
        update += frame - m.engine->lastPhysicsSeconds();
        // The rasteriser's own work (CPU work on llvmpipe) stays out of the figures.
        state.PauseTiming();
        m.gl->finish();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["update_ms"] = update / n * 1e3;
    state.counters["physics_ms"] = physics / n * 1e3;
    state.counters["render_ms"] = render / n * 1e3;
    state.counters["renderCpu_ms"] = renderCpu / n * 1e3;
    state.counters["drawCalls"] = m.gl->drawCalls();
    state.counters["balls"] = double(m.balls.size());
}
BENCHMARK(GameSceneFrame)->ArgName("quality")->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

void StartupToFirstFrame(benchmark::State& state) {
    double built = 0, painted = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        LiveMatch m;
        if (!m.gl) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        built += seconds(start);
        const auto drawStart = Clock::now();
        m.engine->render();
        m.gl->finish();
        painted += seconds(drawStart);
        state.SetIterationTime(seconds(start));
    }
    // Making the engine, the renderer and the scene to its first frame; then the first
    // drawing, which paints and uploads every picture on screen.
    state.counters["scene_ms"] = built / double(state.iterations()) * 1e3;
    state.counters["firstDraw_ms"] = painted / double(state.iterations()) * 1e3;
}
BENCHMARK(StartupToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// Resident set size of this process, from the kernel's status file.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void ResidentAfterOneMinute(benchmark::State& state) {
    for (auto _ : state) {
        LiveMatch m;
        if (!m.gl) {
            state.SkipWithError("no OpenGL context");
            return;
        }
        m.engine->render();
        m.gl->finish();
        state.counters["rssFirstFrame_MB"] = residentMegabytes();
        for (int i = 0; i < 60 * 60; ++i) {
            m.keepRolling();
            m.engine->frame(kFrame);
            m.engine->render();
        }
        m.gl->finish();
        state.counters["rss_MB"] = residentMegabytes();
    }
}
BENCHMARK(ResidentAfterOneMinute)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
