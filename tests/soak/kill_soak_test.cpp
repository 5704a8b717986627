// Two hundred kills during level completions and purchases, each followed by a restart.
#include "TestDir.h"
#include "kill_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(DurableProgressSoak, TwoHundredKillsLoseNoProgressAndHalveNoPurchase) {
    const auto dir = freshTestDir("baize-kill-soak-");
    KillRuns runs(dir, 7);
    EXPECT_EQ(runs.run(200), "");
    EXPECT_GT(runs.stores, 1) << "every level was won at least once between the kills";
    std::filesystem::remove_all(dir);
}

} // namespace
