// The autoplayer's choice of shot on tables of points: what it plays, and where it sends the
// balls, for the cases that decide a level's lives.
#include "PlannerTable.h"
#include "match/ShotPlanner.h"
#include "table/BallPhysics.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using eng::Vec2;

constexpr float kTouch = 2 * BallPhysics::radius;

/// Where the object ball goes when the cue ball's centre meets it at `ghost`.
Vec2 lineOf(const shot::Choice& c, const shot::Table& t) {
    return glm::normalize(t.balls[size_t(c.ball)] - c.ghost);
}

TEST(ShotPlanner, PotsAnOpenBallAlongTheLineToAPocket) {
    // The ball half-way to the top right corner, the cue ball behind it on the same diagonal.
    const shot::Table t = plannerTable({0, -2 + 0.5f}, {{2, 0}});
    const auto c = shot::plan(t, {});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, shot::Kind::Pot);
    EXPECT_GT(c->chance, 0.8f);
    // Sent at the corner to within the throw the aim allows for.
    const Vec2 want = glm::normalize(Vec2(4, 2) - t.balls[0]);
    EXPECT_GT(glm::dot(lineOf(*c, t), want), std::cos(0.05f));
}

TEST(ShotPlanner, SendsABallHangingInTheJawsOnIntoItsPocket) {
    // Past the side pocket's mouth: its line to the mouth points back into the table.
    const shot::Table t = plannerTable({0, 0}, {{0.1f, 2.1f}});
    const auto c = shot::plan(t, {});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, shot::Kind::Pot);
    EXPECT_GT(lineOf(*c, t).y, 0.9f) << "sent up, into the pocket";
}

TEST(ShotPlanner, StopsTheCueBallShortOfThePocketOnAStraightPot) {
    // Cue ball, ball and corner on one line: a follow would run the cue ball in after it.
    const Vec2 corner{4, 2}, ball{2, 0};
    const shot::Table t = plannerTable(ball - Vec2(1.5f, 1.5f), {ball});
    const auto c = shot::plan(t, {0.04f, 0.12f, true});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, shot::Kind::Pot);
    EXPECT_LE(c->spin, 0.0f) << "stun or draw";
    EXPECT_EQ(c->scratch, 0.0f);
    EXPECT_GT(glm::distance(c->leave, corner), 0.55f);
}

TEST(ShotPlanner, BreaksARackFirmlyOnTheOpeningShot) {
    std::vector<Vec2> rack{{1, 0}};
    for (int row = 1; row < 3; ++row)
        for (int i = 0; i <= row; ++i)
            rack.push_back({1 + float(row) * kTouch * 0.87f,
                            (float(i) - float(row) / 2) * (kTouch + 0.0002f)});
    shot::Table t = plannerTable({-2.5f, 0}, rack);
    t.opening = true;
    const auto c = shot::plan(t, {});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, shot::Kind::Break);
    EXPECT_EQ(c->ball, 0);
    EXPECT_GT(c->steps, 30);
}

} // namespace
