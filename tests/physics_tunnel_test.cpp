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
    /// How far a ball may be pressed into a cushion or another ball, and how far beyond the
    /// nose lines it may stand in a pocket's mouth.
    struct Slack {
        float nose, overlap, mouth;
    };
    /// At rest, next to nothing (in a corner's jaws a ball's centre can stand 0.013 beyond the
    /// nose lines). In motion, the contacts are found up to one sub-step deep, which a
    /// full-power ball travels in under half its radius, and no centre passes a nose; in a
    /// side pocket's mouth a ball goes 0.18 beyond the nose line before it counts as potted.
    static constexpr Slack kAtRest{kSlack, kSlack, 0.02f}, kMoving{R, R / 2, 0.18f + R / 2};

    bool onTable(const TableLayout& t, Vec2 p, const Slack& slack) const {
        const float nose = art::kCushionMargin - R + slack.nose;
        if (p.x >= t.xLower - nose && p.x <= t.xUpper + nose && p.y >= t.yLower - nose &&
            p.y <= t.yUpper + nose)
            return true;
        const float felt = art::kCushionMargin + slack.mouth;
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
        cue.addImpulseAtPoint(dir * BallPhysics::fullPullImpulse, cue.position() + tip);

        double limit = now() + 90;
        while (!allStill()) {
            if (now() > limit) return "never came to rest";
            step();
        }
        for (eng::SceneObject* b : gm().balls)
            potted += !b->get<LockZPosition>()->ballActive;
        return problem(level);
    }

    /// What is wrong with the table now: a ball in play off it or out of its plane, or two
    /// balls inside each other; an empty text if nothing.
    std::string problem(int level, const Slack& slack = kAtRest) {
        const TableLayout& t = LevelData::shipped().tables[size_t(level)];
        std::vector<eng::SceneObject*> inPlay;
        for (eng::SceneObject* b : gm().balls)
            if (b->activeInHierarchy() && b->get<LockZPosition>()->ballActive) inPlay.push_back(b);
        for (size_t i = 0; i < inPlay.size(); ++i) {
            const Vec3 p = inPlay[i]->position();
            if (!onTable(t, Vec2(p), slack))
                return "ball " + inPlay[i]->name() + " off the table at " + std::to_string(p.x) +
                       ", " + std::to_string(p.y);
            if (std::abs(p.z - inPlay[0]->position().z) > 1e-4f)
                return "ball " + inPlay[i]->name() + " left the table's plane";
            for (size_t j = i + 1; j < inPlay.size(); ++j)
                if (glm::distance(p, inPlay[j]->position()) < 2 * R - slack.overlap)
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

/// Full-power shots watched at every step, on every table: straight into the cushions at
/// every angle, and into the level's balls packed into a frozen cluster.
class EveryStep : public Tunnel {
  protected:
    /// Strikes the cue ball at full power towards `dir` with the tip `tip` radii below the
    /// centre, and checks the table at every step until the balls rest.
    std::string strikeAndWatch(int level, Vec3 dir, float tip) {
        eng::RigidBody& cue = body("WhiteBall");
        cue.addImpulseAtPoint(dir * BallPhysics::fullPullImpulse,
                              cue.position() + Vec3(0, 0, tip * R));
        for (double limit = now() + 90; !allStill(); step()) {
            if (now() > limit) return "never came to rest";
            if (std::string p = problem(level, kMoving); !p.empty()) return p;
        }
        return problem(level);
    }
};

TEST_F(EveryStep, FullPowerIntoTheCushionsAtEveryAngle) {
    for (int level : kLevels) {
        for (int deg = 0; deg < 360; deg += 15) {
            startLevel(level);
            const TableLayout& t = LevelData::shipped().tables[size_t(level)];
            // The cue ball alone in the middle.
            for (size_t i = 1; i < gm().balls.size(); ++i)
                gm().balls[i]->setActive(false);
            place("WhiteBall", (t.xLower + t.xUpper) / 2, (t.yLower + t.yUpper) / 2);
            step();
            const float a = glm::radians(float(deg) + 0.5f);
            const float tip = float(deg % 45) / 45 - 0.5f; // draw to follow
            EXPECT_EQ(strikeAndWatch(level, {std::cos(a), std::sin(a), 0}, tip), "")
                << "level " << level << ", " << deg << " degrees";
        }
    }
}

TEST_F(EveryStep, FullPowerIntoAFrozenClusterOnEveryTable) {
    for (int level = 0; level <= 19; ++level) {
        for (int shot = 0; shot < 4; ++shot) {
            startLevel(level);
            const TableLayout& t = LevelData::shipped().tables[size_t(level)];
            const Vec2 mid((t.xLower + t.xUpper) / 2, (t.yLower + t.yUpper) / 2);
            // The object balls in touching rows of four on a triangular lattice, round the
            // middle.
            const float d = 2 * R + 0.0002f, h = d * 0.8660254f;
            for (size_t i = 1; i < gm().balls.size(); ++i) {
                const int row = int(i - 1) / 4, col = int(i - 1) % 4;
                place(gm().balls[i]->name(),
                      mid.x + (float(col) + 0.5f * float(row % 2) - 1.75f) * d,
                      mid.y + (float(row) - 1.5f) * h);
            }
            // From along the table's longer side, a little either way of straight on.
            const float along = t.xUpper - t.xLower > t.yUpper - t.yLower ? 180.0f : 270.0f;
            const float a = glm::radians(along + float(shot) * 20 - 30);
            place("WhiteBall", mid.x + 1.2f * std::cos(a), mid.y + 1.2f * std::sin(a));
            step();
            const Vec3 dir = glm::normalize(Vec3(mid - Vec2(body("WhiteBall").position()), 0));
            EXPECT_EQ(strikeAndWatch(level, dir, 0.4f * float(shot) - 0.6f), "")
                << "level " << level << ", shot " << shot;
        }
    }
}

} // namespace
