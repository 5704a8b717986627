// Full-power shots on the real tables: no ball may end outside its table, other than the ones
// potted, or inside another ball, however the balls lie and the cue ball is struck.
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"
#include "scenes/LevelData.h"
#include "scenes/art/TableArt.h"
#include "table/BallPhysics.h"
#include "table/LockZPosition.h"
#include "table_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using eng::Vec2;
using eng::Vec3;
constexpr float R = BallPhysics::radius;
constexpr float kSlack = 0.02f * R;

// Levels whose tables differ in size and shape (level n plays on table n), each shot in
// shards that ctest runs side by side: 5 x 4 x 50 = 1000 shots.
constexpr int kLevels[] = {1, 4, 8, 12, 19};
constexpr int kShards = 4, kShotsPerShard = 50;

class Tunnel : public TableFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
  protected:
    /// Where a ball's centre may lie: inside the cushion noses, or a little further in a
    /// pocket's mouth, where the cushions stop.
    bool onTable(const TableLayout& t, Vec2 p) const {
        const float nose = art::kCushionMargin - R + kSlack;
        if (p.x >= t.xLower - nose && p.x <= t.xUpper + nose && p.y >= t.yLower - nose &&
            p.y <= t.yUpper + nose)
            return true;
        // In a corner's jaws a ball's centre can stand 0.013 beyond the nose lines.
        const float felt = art::kCushionMargin + 0.02f;
        const bool inFelt = p.x >= t.xLower - felt && p.x <= t.xUpper + felt &&
                            p.y >= t.yLower - felt && p.y <= t.yUpper + felt;
        for (const auto& o : engine->scene().objects())
            if (o->activeInHierarchy() && o->tag().find("Pot") != std::string::npos &&
                glm::distance(Vec2(o->position()), p) < 0.8f)
                return inFelt;
        return false;
    }

    /// Lays the level's balls out at random, strikes the cue ball at full power and runs to
    /// rest; returns what is wrong with the table afterwards, or an empty text.
    std::string playShot(int level, unsigned seed) {
        std::mt19937 rng(seed);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(rng);
        };
        startLevel(level);
        const TableLayout& t = LevelData::shipped().tables[size_t(level)];
        std::vector<Vec2> spots;
        for (eng::SceneObject* b : gm().balls) {
            Vec2 p;
            do {
                p = {uniform(t.xLower, t.xUpper), uniform(t.yLower, t.yUpper)};
            } while (std::any_of(spots.begin(), spots.end(),
                                 [&](Vec2 q) { return glm::distance(p, q) < 2.05f * R; }));
            spots.push_back(p);
            place(b->name(), p.x, p.y);
        }
        step();
        eng::RigidBody& cue = body("WhiteBall");
        const float a = uniform(0, 6.2831853f);
        const Vec3 dir(std::cos(a), std::sin(a), 0), side(-dir.y, dir.x, 0);
        // Tip anywhere within half the radius of the centre: follow, draw and side spin.
        const Vec3 tip = side * uniform(-0.5f, 0.5f) * R + Vec3(0, 0, uniform(-0.5f, 0.5f) * R);
        gm().hasCueInHand = false; // as the strike does: the ball leaves the player's hand
        cue.addImpulseAtPoint(dir * BallPhysics::fullPullImpulse, cue.position() + tip);

        double limit = now() + 90;
        while (!allStill()) {
            if (now() > limit) return "never came to rest";
            step();
        }
        std::vector<eng::SceneObject*> inPlay;
        for (eng::SceneObject* b : gm().balls)
            if (b->activeInHierarchy() && b->get<LockZPosition>()->ballActive) inPlay.push_back(b);
        potted += int(gm().balls.size() - inPlay.size());
        for (size_t i = 0; i < inPlay.size(); ++i) {
            const Vec3 p = inPlay[i]->position();
            if (!onTable(t, Vec2(p)))
                return "ball " + inPlay[i]->name() + " off the table at " + std::to_string(p.x) +
                       ", " + std::to_string(p.y);
            if (std::abs(p.z - inPlay[0]->position().z) > 1e-4f)
                return "ball " + inPlay[i]->name() + " left the table's plane";
            for (size_t j = i + 1; j < inPlay.size(); ++j)
                if (glm::distance(p, inPlay[j]->position()) < 2 * R - kSlack)
                    return "balls " + inPlay[i]->name() + " and " + inPlay[j]->name() + " overlap";
        }
        return "";
    }
    int potted = 0; ///< balls potted over the shots played
};

TEST_P(Tunnel, FullPowerShotsKeepEveryBallOnTheTableAndApart) {
    const auto [level, shard] = GetParam();
    for (int i = 0; i < kShotsPerShard; ++i) {
        const unsigned seed = 1000u + unsigned(level * 1000 + shard * kShotsPerShard + i);
        EXPECT_EQ(playShot(level, seed), "") << "level " << level << ", seed " << seed;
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

} // namespace
