// Shots on the real tables: no ball may end outside its table, other than the ones potted,
// inside a cushion or inside another ball, however the balls lie and the cue ball is struck.
// The long run of random shots is the "soak" suite (tests/soak/).
#include "tunnel_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace {

// Full power on levels whose tables differ in size and shape (level n plays on table n), each
// shot in shards that ctest runs side by side: 5 x 4 x 50 = 1000 shots.
constexpr int kLevels[] = {1, 4, 8, 12, 19};
constexpr int kShards = 4, kShotsPerShard = 50;

class Tunnel : public ShotRun, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(Tunnel, FullPowerShotsKeepEveryBallOnTheTableAndApart) {
    const auto [level, shard] = GetParam();
    for (int i = 0; i < kShotsPerShard; ++i) {
        const unsigned seed = 1000u + unsigned(level * 1000 + shard * kShotsPerShard + i);
        EXPECT_EQ(playShot({level, 1.0f}, seed), "") << "level " << level << ", seed " << seed;
    }
    EXPECT_GT(potted, kShotsPerShard / 5) << "the shots reached the pockets";
}

INSTANTIATE_TEST_SUITE_P(Shots, Tunnel,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::Range(0, kShards)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Shard" +
                                    std::to_string(std::get<1>(info.param));
                         });

// A bounded run of the soak's random shots (its first seeds): every table, any power.
class RandomShots : public ShotRun {};

TEST_F(RandomShots, KeepEveryBallOnItsTableApartAndOutOfTheCushions) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        const Shot shot = randomShot(seed);
        EXPECT_EQ(playShot(shot, seed), "")
            << "seed " << seed << " (level " << shot.level << ", power " << shot.power << ")";
    }
    EXPECT_GT(potted, 20) << "the shots reached the pockets";
}

} // namespace
