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

// With no ad to fill, the splash waits its ten seconds; the start screen's Play leads through
// "Menu" to the match.
constexpr const char* kNoAds = "--ads-fill 0 ";
constexpr const char* kThroughStart = "wait 10.5\ntap StartButton\nframes 3\n";

TEST_F(Cli, DumpShowsTheMatchStateUnderItsOwnNames) {
    const Outcome r = baize(kNoAds + headless(), std::string(kThroughStart) + "dump\nquit\n");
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
    const Outcome r = baize(kNoAds + headless(),
                            std::string(kThroughStart) + "wait 1\nshoot 30\nwait 10\ndump\nquit\n");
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

/// Every "active" of the inspect lines, in order.
std::vector<bool> actives(const std::string& out) {
    std::vector<bool> got;
    for (size_t at = out.find("{\"active\":"); at != std::string::npos;
         at = out.find("{\"active\":", at + 1))
        got.push_back(out.compare(at + 10, 4, "true") == 0);
    return got;
}

size_t countOf(const std::string& out, const std::string& text) {
    size_t n = 0;
    for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        ++n;
    return n;
}

// The default settings: the bundled document, its ads and panels, the first interstitial,
// then the start screen; Play leads on through "Menu" (which, until the menu exists, hands on
// to the match at once).
TEST_F(Cli, TheDefaultStartReachesTheStartScreenAndPlayLeadsOn) {
    const Outcome r = baize(headless(), "wait 1.5\ninspect StartScreen1\nwait 4\n"
                                        "inspect StartScreen1\ntap StartButton\nwait 5\n"
                                        "dump\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(actives(r.out), (std::vector<bool>{false, true})) << r.out;
    EXPECT_NE(r.out.find("E: appListItems1 : 4"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("E: Inter HandleAdLoaded event received :True"), std::string::npos);
    EXPECT_EQ(countOf(r.out, "E: Interstitial Ads Complete : adNetwork : None"), 2u) << r.out;
    EXPECT_EQ(r.out.find("ERROR: "), std::string::npos) << r.out;
    const std::string scene = lastDump(r.out)["scene"].string();
    EXPECT_TRUE(scene == "Menu" || scene == "GameScene") << scene;
}

TEST_F(Cli, AClosedPortGivesOneErrorAndTheStartScreenAfterTenSeconds) {
    const std::string args = "--config-url http://127.0.0.1:9/config.json " + headless();
    const Outcome r = baize(args, "wait 9.9\ninspect StartScreen1\nwait 0.3\n"
                                  "inspect StartScreen1\ntap StartButton\nframes 3\ndump\nquit\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(countOf(r.out, "ERROR: "), 1u) << r.out;
    EXPECT_EQ(actives(r.out), (std::vector<bool>{false, true})) << r.out;
    EXPECT_EQ(r.out.find("appListItems1"), std::string::npos) << "nothing of the handler";
    EXPECT_NE(r.out.find("E: Ad Controller Not Init"), std::string::npos);
    EXPECT_NE(lastDump(r.out)["scene"].string(), "Start");
}

TEST_F(Cli, TheRemoteAndAdFlagsAreChecked) {
    for (const char* args : {"--remote Levels", "--remote =3", "--remote K=x", "--ads-fill 2",
                             "--ads-latency -1", "--ads-show", "--config-url"}) {
        const Outcome r = baize("--headless --data-dir " + dir.string() + " " + args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.out;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args;
    }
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
                      BadLine{"\n# comment\nwait -1\ndump after\n", "script line 3: wait -1"}));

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
}

TEST_F(Cli, BadOptionsAreRefused) {
    for (const char* args : {"--level", "--window 0x720", "--nonsense"}) {
        const Outcome r = baize(std::string(args) + " --headless --data-dir " + dir.string());
        EXPECT_EQ(r.status, 2) << args << ": " << r.out;
        EXPECT_NE(r.out.find("usage"), std::string::npos) << args;
    }
}

} // namespace
