// The input storm at length: 100,000 frames over six seeds, first runs, a player's store and
// the ad test start, which between them reach every screen of the game. After each, a script
// still wins level 1 and the store holds only values the game writes.
#include "TestDir.h"
#include "storm_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSeeds = 6, kFramesPerSeed = 100000 / kSeeds + 1;

TEST(StormSoak, AHundredThousandFramesReachEveryScreenAndLeaveNoStuckState) {
    std::set<std::string> seen;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const auto dir = freshTestDir("baize-storm-soak-");
        {
            InputStorm storm(dir, {seed, seed % 3 == 0, seed % 3 == 1});
            storm.run(kFramesPerSeed);
            seen.insert(storm.seen.begin(), storm.seen.end());
            EXPECT_EQ(storm.prefsProblem(), "") << "seed " << seed;
            EXPECT_EQ(storm.winLevelOne(), "") << "seed " << seed;
            EXPECT_EQ(storm.prefsProblem(), "") << "seed " << seed;
        }
        std::filesystem::remove_all(dir);
    }
    for (const std::string& screen : InputStorm::screens())
        EXPECT_TRUE(seen.count(screen)) << "no storm reached " << screen;
}

} // namespace
