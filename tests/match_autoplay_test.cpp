// The autoplayer's choices on the real level 1 table.
#include "match/AutoPlayer.h"
#include "match/BallInHandArea.h"
#include "platform/SceneObject.h"
#include "table_fixture.h"

#include <glm/geometric.hpp>

namespace {

using eng::Vec3;

class AutoPlay : public TableFixture {
  protected:
    std::vector<Vec3> pockets() const {
        std::vector<Vec3> out;
        for (const char* tag : {"TopLeftPot", "TopMiddlePot", "TopRightPot", "BottomLeftPot",
                                "BottomMiddlePot", "BottomRightPot"})
            out.push_back(pocket(tag)->position());
        return out;
    }
};

TEST_F(AutoPlay, TakesTheCueBallInHandToWhereAPotOpens) {
    startLevel(1);
    // The cue ball in a corner, touching ball 2, with ball 1 far off on the same line: every
    // pot from there runs into one ball or the other.
    place("1", 0, -0.65f);
    place("2", -4.766f, 1.592f);
    place("WhiteBall", -5.1f, 1.75f);
    step(); // the casts see the balls where the physics world has them
    const Vec3 corner = ball("WhiteBall").position();
    const auto blocked = AutoPlayer::choose(corner, pockets());
    ASSERT_TRUE(blocked);
    ASSERT_EQ(blocked->aim, ball("2").position()) << "set-up: no pot is open from the corner";

    EXPECT_FALSE(AutoPlayer::placeFor(corner, pockets())) << "not in hand";
    gm().hasCueInHand = gm().ballsStriked = true;
    const auto spot = AutoPlayer::placeFor(corner, pockets());
    ASSERT_TRUE(spot);
    const auto area = BallInHandArea::forTable(1);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->clamp({spot->x, spot->y}), eng::Vec2(spot->x, spot->y));
    for (const char* name : {"1", "2"})
        EXPECT_GE(glm::distance(eng::Vec2(*spot), eng::Vec2(ball(name).position())), 0.5f);
    const auto pot = AutoPlayer::choose(*spot, pockets());
    ASSERT_TRUE(pot);
    EXPECT_NE(pot->aim, ball("1").position()) << "a pot, not a plain hit";
    EXPECT_NE(pot->aim, ball("2").position());
}

} // namespace
