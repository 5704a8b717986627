// The engine core: delayed calls, timed sequences, scene loads and the physics step cadence.
#include "TestDir.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Records game times at which its hooks and operations ran.
class Probe : public Behaviour {
    BAIZE_BEHAVIOUR(Probe)
  public:
    std::vector<std::string> events;
    std::vector<double> fired;
    int steps = 0, framesSeen = 0;
    bool flag = false;
    Probe() {
        addOperation("ping", [this](const std::string&) { fired.push_back(now()); });
    }
    double now() const { return Engine::get().clock().now; }
    void onCreate() override { events.push_back("create"); }
    void onStart() override { events.push_back("start"); }
    void onFrame() override { ++framesSeen; }
    void onStep() override { ++steps; }

    Sequence waits() {
        events.push_back("begin@" + std::to_string(now()));
        co_await seconds(0.5);
        fired.push_back(now());
        co_await nextFrame();
        fired.push_back(now());
        co_await until([this] { return flag; });
        fired.push_back(now());
    }
};

class EngineFixture : public ::testing::Test {
  protected:
    std::filesystem::path dir = freshTestDir("baize-core-");
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        std::filesystem::remove_all(dir);
        engine = std::make_unique<Engine>(EngineOptions{dir.string()});
        engine->registerScene("A", [](Scene& s) {
            s.create("probe").add<Probe>();
            SceneObject& keeper = s.create("keeper");
            keeper.add<Probe>();
            keeper.keepOnLoad();
            s.create("child", &keeper);
        });
        engine->registerScene("B", [](Scene& s) { s.create("other"); });
        engine->loadScene("A");
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    Probe& probe(const char* name = "probe") { return *engine->scene().find(name)->get<Probe>(); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->frame(kFrame);
    }
};

TEST_F(EngineFixture, HooksRunCreateThenStartThenFrames) {
    EXPECT_EQ(probe().events, (std::vector<std::string>{"create"}));
    run(3);
    EXPECT_EQ(probe().events, (std::vector<std::string>{"create", "start"}));
    EXPECT_EQ(probe().framesSeen, 3);
}

TEST_F(EngineFixture, DelayedCallFiresOnFirstFrameAtOrAfterItsTime) {
    run(1);
    probe().callLater("ping", 0.5f);
    const double t0 = engine->clock().now;
    run(60);
    ASSERT_EQ(probe().fired.size(), 1u);
    EXPECT_GE(probe().fired[0], t0 + 0.5 - 1e-9);
    EXPECT_LT(probe().fired[0], t0 + 0.5 + kFrame);
}

TEST_F(EngineFixture, CancelAllDropsEveryPendingCallOfThatBehaviourOnly) {
    run(1);
    probe().callLater("ping", 0.2f);
    probe().callLater("ping", 0.4f);
    probe("keeper").callLater("ping", 0.2f);
    EXPECT_TRUE(probe().hasPendingCall("ping"));
    probe().cancelCalls();
    EXPECT_FALSE(probe().hasPendingCall("ping"));
    run(60);
    EXPECT_TRUE(probe().fired.empty());
    EXPECT_EQ(probe("keeper").fired.size(), 1u);
}

TEST_F(EngineFixture, SequenceResumesAfterSecondsNextFrameAndCondition) {
    run(1);
    Probe& p = probe();
    const double t0 = engine->clock().now;
    p.start(p.waits());
    ASSERT_EQ(p.events.size(), 3u) << "runs at once up to its first wait";
    run(29);
    EXPECT_TRUE(p.fired.empty()) << "not before 0.5 s";
    run(2);
    ASSERT_EQ(p.fired.size(), 2u) << "0.5 s, then the very next frame";
    EXPECT_NEAR(p.fired[0], t0 + 0.5, kFrame + 1e-9);
    EXPECT_NEAR(p.fired[1] - p.fired[0], kFrame, 1e-9);
    run(10);
    EXPECT_EQ(p.fired.size(), 2u) << "waits for the condition";
    p.flag = true;
    run(1);
    EXPECT_EQ(p.fired.size(), 3u);
}

TEST_F(EngineFixture, TellsTheWindowLoopWhenItIsQuietAndWhatIsScheduledNext) {
    run(1);
    EXPECT_TRUE(engine->quiet());
    EXPECT_EQ(engine->secondsToNextChange(), std::numeric_limits<double>::infinity());

    Probe& p = probe();
    p.callLater("ping", 2.0f);
    p.start(p.waits()); // first waits 0.5 s
    EXPECT_TRUE(engine->quiet()) << "timed waits and delayed calls are scheduled, not polled";
    EXPECT_NEAR(engine->secondsToNextChange(), 0.5, 1e-6);
    engine->clock().timeScale = 0.5;
    EXPECT_NEAR(engine->secondsToNextChange(), 1.0, 1e-6) << "real seconds";
    engine->clock().timeScale = 0;
    EXPECT_EQ(engine->secondsToNextChange(), std::numeric_limits<double>::infinity());
    engine->clock().timeScale = 1;

    run(31);
    EXPECT_FALSE(engine->quiet()) << "a condition is tested every frame";
    EXPECT_NEAR(engine->secondsToNextChange(), 2.0 - 31 * kFrame, 1e-6);
    p.flag = true;
    run(1);
    EXPECT_TRUE(engine->quiet());

    engine->input().push(Input::EventKind::Down, {10, 10});
    EXPECT_FALSE(engine->quiet()) << "input waiting";
    run(1);
    EXPECT_FALSE(engine->quiet()) << "the pointer held";
    engine->input().push(Input::EventKind::Up, {10, 10});
    run(1);
    EXPECT_TRUE(engine->quiet());
}

TEST_F(EngineFixture, SequenceEndsWithItsBehaviour) {
    run(1);
    Probe& p = probe();
    p.start(p.waits());
    engine->scene().find("probe")->destroy();
    run(60); // a resumed sequence of a destroyed probe would touch freed memory
    EXPECT_EQ(engine->scene().find("probe"), nullptr);
}

TEST_F(EngineFixture, SceneLoadAtEndOfFrameKeepsSurvivorsWithChildren) {
    run(2);
    Probe* keeper = &probe("keeper");
    keeper->callLater("ping", 0.1f);
    engine->loadScene("B");
    EXPECT_EQ(engine->scene().name(), "A") << "the load waits for the end of the frame";
    run(1);
    EXPECT_EQ(engine->scene().name(), "B");
    EXPECT_EQ(engine->scene().find("probe"), nullptr);
    ASSERT_NE(engine->scene().find("keeper"), nullptr);
    EXPECT_EQ(engine->scene().find("keeper")->get<Probe>(), keeper);
    EXPECT_NE(engine->scene().find("child"), nullptr);
    EXPECT_EQ(keeper->events, (std::vector<std::string>{"create", "start"})) << "not started again";
    run(10);
    EXPECT_EQ(keeper->fired.size(), 1u) << "its pending calls go on";
}

TEST_F(EngineFixture, ReferencesReadAsAbsentOnceTheirObjectIsGone) {
    run(1);
    SceneObject& doomed = engine->scene().create("doomed");
    Ref<SceneObject> object = &doomed;
    Ref<Probe> component = &doomed.add<Probe>();
    Ref<Probe> scenery = &probe();
    Ref<Probe> survivor = &probe("keeper");
    Ref<Probe> unattached = nullptr;

    doomed.destroy();
    EXPECT_EQ(object.get(), &doomed) << "still there until the end of the frame";
    run(1);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_NE(scenery.get(), nullptr);

    engine->loadScene("B");
    run(1);
    EXPECT_EQ(scenery.get(), nullptr) << "gone with its scene";
    EXPECT_FALSE(scenery) << "and false as a condition";
    EXPECT_EQ(survivor.get(), engine->scene().find("keeper")->get<Probe>());
    EXPECT_EQ(unattached.get(), nullptr);
}

struct Cadence {
    double fps;
    int frames;
    int expectedSteps;
};

class StepCadence : public EngineFixture, public ::testing::WithParamInterface<Cadence> {};

TEST_P(StepCadence, FixedStepsFollowGameTime) {
    const Cadence c = GetParam();
    run(1); // start-up frame
    const int before = probe().steps;
    for (int i = 0; i < c.frames; ++i)
        engine->frame(1.0 / c.fps);
    EXPECT_EQ(probe().steps - before, c.expectedSteps);
}

// One second of frames at 60 and 30 fps is 50 steps of 0.02 s either way; a half-speed time
// scale halves them.
INSTANTIATE_TEST_SUITE_P(Rates, StepCadence,
                         ::testing::Values(Cadence{60, 60, 50}, Cadence{30, 30, 50},
                                           Cadence{60, 6, 5}, Cadence{30, 3, 5}));

TEST_F(EngineFixture, TimeScaleSlowsGameTimeAndSteps) {
    run(1);
    engine->clock().timeScale = 0.5;
    const int before = probe().steps;
    const double t0 = engine->clock().now;
    run(60);
    EXPECT_NEAR(engine->clock().now - t0, 0.5, 1e-9);
    EXPECT_EQ(probe().steps - before, 25);
}

TEST_F(EngineFixture, StallIsNotCaughtUpBeyondTheCap) {
    run(1);
    const int before = probe().steps;
    engine->frame(30.0); // the window was minimised for half a minute
    EXPECT_EQ(probe().steps - before, EngineOptions{}.maxStepsPerFrame);
    run(1);
    EXPECT_LE(probe().steps - before, EngineOptions{}.maxStepsPerFrame + 1);
}

} // namespace
