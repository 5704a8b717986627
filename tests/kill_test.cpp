// Kills during level completions and purchases, a bounded number (200 carry the soak label).
#include "TestDir.h"
#include "kill_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(DurableProgress, KilledAtRandomMomentsTheStoreOpensWithProgressAndCoinsThatAgree) {
    const auto dir = freshTestDir("baize-kill-");
    KillRuns runs(dir, 1);
    EXPECT_EQ(runs.run(20), "");
    std::filesystem::remove_all(dir);
}

} // namespace
