// A bounded input storm (the long one carries the soak label) on a store of its own for each
// seed: no crash, no stuck state, and nothing in the store the game would not write.
#include "TestDir.h"
#include "storm_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kFrames = 10000;

struct StormCase {
    const char* name;
    InputStorm::Start start;
    std::vector<const char*> reached; ///< screens this seed's storm is known to get to
};

void PrintTo(const StormCase& c, std::ostream* os) {
    *os << c.name;
}

class Storm : public ::testing::TestWithParam<StormCase> {};

TEST_P(Storm, LeavesAGameThatStillWinsLevelOneAndAStoreOfItsOwnValues) {
    const StormCase& c = GetParam();
    const auto dir = freshTestDir("baize-storm-");
    {
        InputStorm storm(dir, c.start);
        storm.run(kFrames);
        for (const char* screen : c.reached)
            EXPECT_TRUE(storm.seen.count(screen)) << "the storm reached " << screen;
        EXPECT_EQ(storm.prefsProblem(), "");
        EXPECT_EQ(storm.winLevelOne(), "");
        EXPECT_EQ(storm.prefsProblem(), "");
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, Storm,
    ::testing::Values(StormCase{"FirstRun", {1}, {"Menu", "GameScene", "LevelPausePanel"}},
                      StormCase{"Played", {3, false, true}, {"Menu", "LoadingScreen"}},
                      StormCase{"AdsTest", {5, true}, {"DemoAppStatus", "DemoAdScene"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
