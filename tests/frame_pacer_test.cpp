// The window loop's pacing, on a fake clock with a swap that returns at once (no vsync): the
// sleeps it asks for, game time in whole frames, the stall cap, idle sleeps and waking on input.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace eng;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

/// A loop on a fake clock: each frame works `work` seconds, the swap takes no time, and every
/// sleep asked for is recorded and passes on the clock (or ends early at a pending input).
struct FakeLoop {
    double clock = 0;
    struct Asked {
        double seconds;
        bool wakeOnEvent;
    };
    std::vector<Asked> sleeps;
    double inputAt = kNever; ///< when the next input event arrives
    FramePacer pacer{[this] { return clock; },
                     [this](double s, bool wake) {
                         sleeps.push_back({s, wake});
                         if (wake && inputAt < clock + s) {
                             clock = inputAt;
                             inputAt = kNever;
                             return true;
                         }
                         clock += s;
                         return false;
                     }};

    /// One pass of the loop; returns the game time it handed out.
    double frame(double work, bool drew = true, bool quiet = true, double untilChange = kNever) {
        const FramePacer::Step step = pacer.beginFrame();
        clock += work;
        pacer.endFrame(drew, quiet, untilChange);
        return step.frames * step.seconds;
    }
};

TEST(FramePacer, SleepsWhatIsLeftOfEachFrameAtTheDisplayRate) {
    struct Case {
        double rate, period;
    };
    for (const Case c : {Case{60, 1 / 60.0}, Case{144, 1 / 144.0}, Case{0, 1 / 60.0}}) {
        FakeLoop loop;
        loop.pacer.setRefreshRate(c.rate);
        for (int i = 0; i < 20; ++i)
            loop.frame(0.004);
        ASSERT_EQ(loop.sleeps.size(), 20u) << c.rate;
        for (const auto& s : loop.sleeps) {
            EXPECT_NEAR(s.seconds, c.period - 0.004, 1e-9) << c.rate;
            EXPECT_FALSE(s.wakeOnEvent) << "a running frame sleeps through input: " << c.rate;
        }
        EXPECT_NEAR(loop.clock, 20 * c.period, 1e-9) << c.rate;
    }
}

TEST(FramePacer, FramesLongerThanThePeriodDoNotSleepAndGameTimeKeepsUp) {
    FakeLoop loop;
    double game = 0;
    for (int i = 0; i < 10; ++i)
        game += loop.frame(0.05);
    EXPECT_TRUE(loop.sleeps.empty()) << "never a sleep once behind";
    // The first frame is one period; after it game time follows real time in whole periods.
    EXPECT_NEAR(game, loop.clock - 0.05 + 1 / 60.0, 1 / 60.0);
}

TEST(FramePacer, GameTimeMovesInWholeFramesThroughJitteryWakeUps) {
    // Sleeps that end late by up to a millisecond and swaps of uneven length.
    FakeLoop loop;
    const double late[] = {0.0004, 0.0011, 0.0, 0.0007, 0.0002, 0.0009};
    double game = 0;
    for (int i = 0; i < 60; ++i) {
        const double dt = loop.frame(0.003 + late[i % 6]);
        EXPECT_DOUBLE_EQ(dt, 1 / 60.0) << "frame " << i;
        game += dt;
    }
    EXPECT_NEAR(game, loop.clock, 1 / 60.0);
}

TEST(FramePacer, AStalledFrameCoversATenthOfASecondAtMost) {
    FakeLoop loop;
    loop.frame(0.004);
    loop.frame(5.0); // a debugger, a dragged window
    EXPECT_NEAR(loop.frame(0.004), 0.1, 1 / 120.0);
    EXPECT_DOUBLE_EQ(loop.frame(0.004), 1 / 60.0) << "and then back to whole frames";
}

TEST(FramePacer, AStillScreenSleepsUntilTheNextChangeAndThenRunsTheFramesItSkipped) {
    FakeLoop loop;
    // Half a second of frames that drew nothing, with the engine quiet.
    for (int i = 0; i < 30; ++i)
        loop.frame(0.001, false);
    EXPECT_TRUE(loop.pacer.idle());
    loop.sleeps.clear();

    // Idle: the sleep reaches the next scheduled change, and input may end it.
    loop.frame(0.001, false, true, 0.2);
    ASSERT_EQ(loop.sleeps.size(), 1u);
    EXPECT_NEAR(loop.sleeps[0].seconds, 0.2 - 0.001, 1e-9);
    EXPECT_TRUE(loop.sleeps[0].wakeOnEvent);
    // The frames skipped are run after it, one period each, so per-frame work keeps time.
    const FramePacer::Step step = loop.pacer.beginFrame();
    EXPECT_EQ(step.frames, 12);
    EXPECT_DOUBLE_EQ(step.seconds, 1 / 60.0);
    loop.pacer.endFrame(false, true, kNever);
    // With nothing scheduled it still looks at the screen a few times a second.
    EXPECT_NEAR(loop.sleeps.back().seconds, FramePacer::kMaxIdleWait, 1e-9);
}

TEST(FramePacer, DrawingOrAnythingRunningKeepsEveryFrame) {
    struct Case {
        bool drew, quiet;
    };
    for (const Case c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        FakeLoop loop;
        for (int i = 0; i < 120; ++i)
            loop.frame(0.001, c.drew, c.quiet, 5.0);
        EXPECT_FALSE(loop.pacer.idle());
        for (const auto& s : loop.sleeps)
            EXPECT_NEAR(s.seconds, 1 / 60.0 - 0.001, 1e-9);
    }
}

TEST(FramePacer, InputEndsAnIdleSleepAndTheNextFrameStartsAtOnce) {
    FakeLoop loop;
    for (int i = 0; i < 40; ++i)
        loop.frame(0.001, false);
    ASSERT_TRUE(loop.pacer.idle());
    const double before = loop.clock;
    loop.inputAt = before + 0.05;
    loop.frame(0.001, false, true, 10.0);
    EXPECT_NEAR(loop.clock, before + 0.05, 1e-9) << "woken by the input";
    EXPECT_FALSE(loop.pacer.idle());
    // The next frame covers the time slept and runs at the display rate again.
    EXPECT_NEAR(loop.frame(0.001), 0.05, 1 / 60.0);
    EXPECT_NEAR(loop.sleeps.back().seconds, 1 / 60.0 - 0.001, 1e-9);
    EXPECT_FALSE(loop.sleeps.back().wakeOnEvent);
}

} // namespace
