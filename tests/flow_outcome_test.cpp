// The end of a level, the pause panel, the panel buttons and the sound button.
#include "match/ShotPowerScript.h"
#include "match_fixture.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/net/Links.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Ui.h"

#include <limits>

namespace {

const char* const kAdFailed = "Interstitial Ads Show Fail : adNetwork : None";

struct CompletionCase {
    const char* name;
    int firstTime;
    int storedLevels; ///< -1: absent
    int level;
    int livesLeft;
    int levelsAfter; ///< -1: absent
    int coinsAdded;
    bool victory;
};

const CompletionCase kCompletions[] = {
    {"FirstTimeOpensTheNextLevel", 1, 3, 3, 4, 4, 100, false},
    {"AgainChangesNothing", 1, 4, 3, 4, 4, 0, false},
    {"SixLivesLeftIsAVictory", 1, 3, 3, 6, 4, 100, true},
    {"FiveLivesLeftIsNot", 1, 3, 3, 5, 4, 100, false},
    {"TutorialWritesNothing", 0, -1, 0, 6, -1, 0, false},
};

class LevelCompletion : public MatchFixture,
                        public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(LevelCompletion, StoresProgressCoinsAndVictory) {
    const CompletionCase& c = GetParam();
    GlobalGameHandler::levelNumer = c.level;
    lives[size_t(c.level)] = c.livesLeft;
    if (c.storedLevels >= 0) prefs().setInt("Levels", c.storedLevels);
    prefs().setInt("Coins", 500);
    startScene(c.firstTime);
    GlobalGameHandler::LevelCompleteFlag = true; // the last object ball dropped
    frames(1);
    EXPECT_FALSE(GlobalGameHandler::LevelCompleteFlag) << "consumed on the next frame";
    if (c.levelsAfter < 0) {
        EXPECT_FALSE(prefs().hasKey("Levels"));
    } else {
        EXPECT_EQ(prefs().getInt("Levels"), c.levelsAfter);
    }
    EXPECT_EQ(prefs().getInt("Coins"), 500 + c.coinsAdded);
    EXPECT_EQ(prefs().hasKey("victory"), c.victory);
    if (c.victory) {
        EXPECT_EQ(prefs().getInt("victory"), 1);
    }
    gm().ballsStriked = true;
    run(5.1);
    EXPECT_EQ(s.completePanel->activeSelf(), c.firstTime != 0);
    EXPECT_EQ(gm().ballsStriked, c.firstTime == 0) << "the match state is reset with the panel";
}

INSTANTIATE_TEST_SUITE_P(Rules, LevelCompletion, ::testing::ValuesIn(kCompletions),
                         [](const auto& info) { return std::string(info.param.name); });

using LevelCompletionAtTheTop = MatchFixture;

// A balance near the top of int: the reward fills it to the top and no further (the sum
// overflowed before, which the sanitizer build stops on).
TEST_F(LevelCompletionAtTheTop, TheRewardHoldsTheBalanceAtTheTopOfInt) {
    GlobalGameHandler::levelNumer = 3;
    prefs().setInt("Levels", 3);
    prefs().setInt("Coins", std::numeric_limits<int>::max() - 40);
    startScene(1);
    GlobalGameHandler::LevelCompleteFlag = true;
    frames(1);
    EXPECT_EQ(prefs().getInt("Levels"), 4);
    EXPECT_EQ(prefs().getInt("Coins"), std::numeric_limits<int>::max());
}

using LevelOutcome = MatchFixture;

// The last ball down and the cue ball after it: the level is won, and the lives the cue ball
// costs do not turn it into a failure as well.
TEST_F(LevelOutcome, CompletePanelShowsFiveSecondsLaterEvenIfTheLivesRunOutMeanwhile) {
    startScene(1);
    run(1.0);
    GlobalGameHandler::LevelCompleteFlag = true;
    frames(1);
    const double completed = now();
    run(1.0);
    s.controller->levelFail();
    EXPECT_FALSE(GlobalGameHandler::levelfail);
    run(completed + 5.0 - 2 * kFrame - now());
    EXPECT_FALSE(s.completePanel->activeSelf());
    run(2 * kFrame);
    EXPECT_TRUE(s.completePanel->activeSelf());
    EXPECT_FALSE(s.failPanel->activeSelf());
    EXPECT_TRUE(loggedError(kAdFailed));
}

TEST_F(LevelOutcome, CompletionAfterAFailShowsNoCompletePanel) {
    prefs().setInt("Levels", 1);
    GlobalGameHandler::levelNumer = 1;
    startScene(1);
    s.controller->levelFail();
    GlobalGameHandler::LevelCompleteFlag = true;
    run(6.0);
    EXPECT_FALSE(s.completePanel->activeSelf());
    EXPECT_EQ(prefs().getInt("Levels"), 2) << "the progress is still stored";
}

TEST_F(LevelOutcome, FailPanelShowsHalfASecondLaterWithTheControlsHidden) {
    startScene(1);
    s.ballHide->setActive(true);
    gm().ballsStriked = true;
    logs.clear();
    s.controller->levelFail();
    EXPECT_TRUE(GlobalGameHandler::levelfail);
    EXPECT_TRUE(loggedError(kAdFailed)) << "the interstitial is asked for at once";
    run(0.5 - 2 * kFrame);
    EXPECT_FALSE(s.failPanel->activeSelf());
    run(2 * kFrame);
    EXPECT_TRUE(s.failPanel->activeSelf());
    EXPECT_FALSE(gm().ballsStriked);
    EXPECT_FALSE(s.ballHide->activeSelf());
    EXPECT_FALSE(s.targetLines->activeSelf());
    EXPECT_EQ(s.pauseButtonAnim->current(), "pausebtnAnim");
    EXPECT_EQ(s.powerAnim->current(), "ShotPowerAnimation");
    EXPECT_FALSE(s.power->cue->get<eng::SpriteRenderer>()->enabled());
}

TEST_F(LevelOutcome, PauseHidesTheControlsAndResumeBringsThemBack) {
    startScene(1);
    logs.clear();
    s.controller->callOperation("OnPaueBtnClic");
    EXPECT_TRUE(s.pausePanel->activeSelf());
    EXPECT_FALSE(s.targetLines->activeSelf());
    EXPECT_EQ(s.pauseButtonAnim->current(), "pausebtnAnim");
    EXPECT_TRUE(loggedError(kAdFailed));
    s.cueStick->get<eng::SpriteRenderer>()->setEnabled(false);
    s.targetLine->setActive(false);

    s.controller->callOperation("OnResumeBtnClic");
    EXPECT_FALSE(s.pausePanel->activeSelf());
    EXPECT_TRUE(s.targetLines->activeSelf());
    EXPECT_TRUE(s.targetLine->activeSelf());
    EXPECT_TRUE(s.cueStick->get<eng::SpriteRenderer>()->enabled());
    EXPECT_FLOAT_EQ(s.cueStick->position().x, s.whiteBall->position().x);
    EXPECT_EQ(s.pauseButtonAnim->current(), "pausebtnanimOf");
    EXPECT_EQ(s.powerAnim->current(), "MakeVisible");
    EXPECT_TRUE(s.power->cue->get<eng::SpriteRenderer>()->enabled())
        << "the power control's cue picture comes back with the controls";
}

struct ButtonCase {
    const char* operation;
    const char* scene;
    bool nextLevel;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.operation;
}

class PanelButtons : public MatchFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PanelButtons, ResetTheMatchAndLeave) {
    const ButtonCase& c = GetParam();
    GlobalGameHandler::TableNumber = 3;
    GlobalGameHandler::levelNumer = 3;
    startScene(1);
    gm().ballsStriked = true;
    s.controller->callOperation(c.operation);
    EXPECT_FALSE(gm().ballsStriked);
    EXPECT_EQ(GlobalGameHandler::nextlevel, c.nextLevel);
    frames(1);
    EXPECT_EQ(engine->scene().name(), c.scene);
    EXPECT_EQ(GlobalGameHandler::TableNumber, 3);
    EXPECT_EQ(GlobalGameHandler::levelNumer, 3);
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelButtons,
                         ::testing::Values(ButtonCase{"OnRestartClick", "GameScene", false},
                                           ButtonCase{"OnNextBtnClick", "Menu", true},
                                           ButtonCase{"OnHomeBtnClick", "Menu", false}),
                         [](const auto& info) { return std::string(info.param.operation); });

using SoundButton = MatchFixture;

TEST_F(SoundButton, TwoPressesComeBackToWhereTheyStarted) {
    startScene(1);
    EXPECT_EQ(prefs().getInt("music"), 0);
    EXPECT_TRUE(prefs().hasKey("music")) << "written when absent";
    EXPECT_EQ(s.soundButton->sprite, "soundOn");
    s.controller->music();
    EXPECT_EQ(prefs().getInt("music"), 1);
    EXPECT_EQ(s.soundButton->sprite, "soundOff");
    EXPECT_TRUE(engine->audio().paused());
    s.controller->music();
    EXPECT_EQ(prefs().getInt("music"), 0);
    EXPECT_EQ(s.soundButton->sprite, "soundOn");
    EXPECT_FALSE(engine->audio().paused());
}

class StoredSoundOff : public MatchFixture, public ::testing::WithParamInterface<int> {};

// 1 is off; 7, never written, is nearer to 1 than to 0 and is left as it is.
TEST_P(StoredSoundOff, StartsMutedAndThePressTurnsSoundOn) {
    prefs().setInt("music", GetParam());
    startScene(1);
    EXPECT_EQ(prefs().getInt("music"), GetParam());
    EXPECT_FALSE(s.controller->isMusic);
    EXPECT_EQ(s.soundButton->sprite, "soundOff");
    EXPECT_TRUE(engine->audio().paused());
    s.controller->music();
    EXPECT_EQ(prefs().getInt("music"), 0);
    EXPECT_FALSE(engine->audio().paused());
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredSoundOff, ::testing::Values(1, 7));

TEST_F(LevelOutcome, CustomAdLinkOpensTheOtherGamesStorePage) {
    startScene(1);
    s.controller->callOperation("OnCustomAdLink");
    EXPECT_TRUE(logged("Would open link: " + eng::browserAddress(s.controller->customAdLink)));
    EXPECT_FALSE(eng::browserAddress(s.controller->customAdLink).empty());
}

} // namespace
