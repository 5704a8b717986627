// The soak of random shots: 10,000 of them, every table, any power, spin and aim, in shards
// that ctest runs side by side. A failure names the seed, which replays that shot alone.
#include "tunnel_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr unsigned kShards = 20, kShotsPerShard = 500;

class TunnelSoak : public ShotRun, public ::testing::WithParamInterface<unsigned> {};

TEST_P(TunnelSoak, RandomShotsKeepEveryBallOnItsTableApartAndOutOfTheCushions) {
    const unsigned first = GetParam() * kShotsPerShard;
    for (unsigned seed = first; seed < first + kShotsPerShard; ++seed) {
        const Shot shot = randomShot(seed);
        EXPECT_EQ(playShot(shot, seed), "")
            << "seed " << seed << " (level " << shot.level << ", power " << shot.power << ")";
    }
    EXPECT_GT(potted, int(kShotsPerShard) / 10) << "the shots reached the pockets";
}

INSTANTIATE_TEST_SUITE_P(Shots, TunnelSoak, ::testing::Range(0u, kShards),
                         [](const auto& info) { return "Shard" + std::to_string(info.param); });

} // namespace
