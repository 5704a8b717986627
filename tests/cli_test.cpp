// The program as a player or a script sees it: exit statuses, messages and the dump line.
#include "BaizeProcess.h"
#include "TestDir.h"
#include "platform/Json.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Cli : public ::testing::Test {
  protected:
    void SetUp() override { dir = freshTestDir("baize-cli-"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string headless() const { return "--headless --data-dir " + dir.string() + " --script -"; }
    fs::path dir;
};

TEST_F(Cli, DumpShowsTheMatchStateUnderItsOwnNames) {
    const Outcome r = baize(headless(), "dump\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string line = r.out.substr(r.out.find("{\"scene\""));
    const eng::Json j = eng::Json::parse(line.substr(0, line.find('\n')));
    ASSERT_TRUE(j.ok()) << line;
    EXPECT_EQ(j["scene"].string(), "GameScene");
    const eng::Json gm = j["GameManager"];
    EXPECT_EQ(gm["playerTime"].number(), 60);
    EXPECT_EQ(gm["offlinePlayerTurn"].number(), 1);
    EXPECT_EQ(gm["payoutCoins"].number(), 15000000);
    EXPECT_EQ(gm["ownedCues"].string(), "'0'");
    EXPECT_TRUE(j["GlobalGameHandler"].has("RemaningLifes"));
    EXPECT_TRUE(j["prefs"].isObject());
}

TEST_F(Cli, InspectFindsTheBallRatherThanTheMarkerItWasSetOn) {
    const Outcome r = baize(headless(), "level 1\nplace 1 0 0\ninspect 1\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string line = r.out.substr(r.out.find("{\"active\""));
    const eng::Json j = eng::Json::parse(line.substr(0, line.find('\n')));
    EXPECT_EQ(j["tag"].string(), "Ball") << r.out;
    EXPECT_EQ(j["position"][size_t(0)].number(), 0);
}

/// The last JSON object line of the output.
eng::Json lastDump(const std::string& out) {
    const std::string line = out.substr(out.rfind("{\"scene\""));
    return eng::Json::parse(line.substr(0, line.find('\n')));
}

// Until the menu exists, the way back to it leads on to the first level not yet completed.
TEST_F(Cli, TheTutorialsFirstShotLeadsOnToLevelOne) {
    const Outcome r = baize(headless(), "wait 1\nshoot 30\nwait 10\ndump\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const eng::Json d = lastDump(r.out);
    EXPECT_EQ(d["scene"].string(), "GameScene");
    EXPECT_EQ(d["GlobalGameHandler"]["levelNumer"].number(), 1);
    EXPECT_EQ(d["prefs"]["firsttime"].number(), 1);
}

TEST_F(Cli, NextAfterACompletedLevelStartsTheFollowingOne) {
    const Outcome r = baize("--level 1 " + headless(),
                            "call GameControllerScript.OnNextBtnClick\nframes 3\ndump\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    // Level 1 not completed: Next goes back to it.
    EXPECT_EQ(lastDump(r.out)["GlobalGameHandler"]["levelNumer"].number(), 1);
    const Outcome won = baize("--level 1 " + headless(),
                              "wait 0.5\naim -4.12 -2.51\nshoot 22\nwait 10\n"
                              "place 2 -4.52 -2.45\nplace WhiteBall -3.42 -1.35\n"
                              "aim -4.27 -2.20\nshoot 15\nwait 6\n"
                              "call GameControllerScript.OnNextBtnClick\nframes 3\ndump\nquit\n");
    ASSERT_EQ(won.status, 0) << won.out;
    const eng::Json d = lastDump(won.out);
    EXPECT_EQ(d["prefs"]["Levels"].number(), 2);
    EXPECT_EQ(d["GlobalGameHandler"]["levelNumer"].number(), 2);
    EXPECT_EQ(d["GlobalGameHandler"]["TableNumber"].number(), 2);
}

struct BadLine {
    const char* script;
    const char* message;
};

void PrintTo(const BadLine& b, std::ostream* os) {
    *os << b.message;
}

class CliBadLine : public Cli, public ::testing::WithParamInterface<BadLine> {};

TEST_P(CliBadLine, StopsTheRunNamingTheLine) {
    const Outcome r = baize(headless(), GetParam().script);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find(GetParam().message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("after"), std::string::npos) << "the run goes on past the bad line";
}

INSTANTIATE_TEST_SUITE_P(
    Script, CliBadLine,
    ::testing::Values(BadLine{"frames 1\nfly away\ndump after\n", "script line 2: fly away"},
                      BadLine{"tap NoSuchButton\ndump after\n", "script line 1: tap NoSuchButton"},
                      BadLine{"frames ten\ndump after\n", "script line 1: frames ten"},
                      BadLine{"call Nobody.nothing\ndump after\n", "script line 1"},
                      BadLine{"\n# comment\nwait -1\ndump after\n", "script line 3: wait -1"},
                      // Seconds and frames beyond a day of game time: once they overflowed an
                      // int into no wait at all, or a wait of hours.
                      BadLine{"wait 4e7\ndump after\n", "wait 4e7: 4e7 is out of range: from 0 "
                                                        "to 86400"},
                      BadLine{"wait 1e9\ndump after\n", "from 0 to 86400"},
                      BadLine{"wait 1e30\ndump after\n", "from 0 to 86400"},
                      BadLine{"wait 3.5e7\ndump after\n", "from 0 to 86400"},
                      BadLine{"wait 1e999\ndump after\n", "from 0 to 86400"},
                      BadLine{"wait 1e-40\ndump after\n", "1e-40 seconds is below one frame"},
                      BadLine{"wait nan\ndump after\n", "not a number: nan"},
                      BadLine{"frames 5184001\ndump after\n", "from 0 to 5184000"},
                      BadLine{"frames 99999999999999999999\ndump after\n", "from 0 to 5184000"},
                      BadLine{"frames 1.5\ndump after\n", "not a whole number: 1.5"},
                      BadLine{"press 3e38 0\ndump after\n", "from -10000 to 10000"},
                      BadLine{"move-world 0 -101\ndump after\n", "from -100 to 100"},
                      BadLine{"level 20\ndump after\n", "20 is out of range: from 0 to 19"},
                      BadLine{"shoot 51\ndump after\n", "51 is out of range: from 0 to 50"},
                      BadLine{"aim 1e30 0\ndump after\n", "from -100 to 100"}));

TEST_F(Cli, AStoreThatIsNotADatabaseEndsTheRunAndIsLeftAlone) {
    const fs::path store = dir / "prefs.db";
    std::ofstream(store) << "not a database";
    const Outcome r = baize(headless(), "quit\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("prefs.db"), std::string::npos) << r.out;
    std::ifstream in(store);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a database");
}

TEST_F(Cli, TheWindowWithoutADisplaySuggestsHeadless) {
    const Outcome r = baize("--data-dir " + dir.string(), "",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_empty(dir)) << "a game that never ran made no store";
}

TEST_F(Cli, BadOptionsAreRefused) {
    for (const char* args : {"--level", "--window 0x720", "--nonsense"}) {
        const Outcome r = baize(std::string(args) + " --headless --data-dir " + dir.string());
        EXPECT_EQ(r.status, 2) << args << ": " << r.out;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args;
    }
}

} // namespace
