// The ad test screen: each button writes the configuration's answer, opens a configured link
// or switches test scene; before the document only the scene switches do anything.
#include "ads/DemoHomeManager.h"
#include "ads_fixture.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/net/Links.h"
#include "scenes/start/StartScene.h"

#include <gtest/gtest.h>

namespace {

// Links stay headless during each test, so opening one only writes a log line to assert on. The
// switch is global, not part of an engine, so TearDown turns it back for the tests that follow.
class DemoHome : public ::testing::Test {
  protected:
    void SetUp() override { eng::setLinksHeadless(true); }
    void TearDown() override { eng::setLinksHeadless(false); }
};

TEST_F(DemoHome, ButtonsWriteTheAnswersAndMoveTheRotation) {
    AdsWorld w;
    auto& home = w.engine().scene().create("DemoHomeManager").add<DemoHomeManager>();
    const char* answers[] = {"Intr",
                             "reaward",
                             "banner",
                             "native",
                             "App_Status",
                             "Ads_Status",
                             "Is_AppNewVersion",
                             "OpenAppUpdateUrl",
                             "OpenAppNotFoundUrl"};
    // Drops whatever the start of the world logged, so that the emptiness check below sees only
    // the buttons' output.
    w.lines.clear();
    for (const char* op : answers)
        ASSERT_TRUE(home.callOperation(op)) << op;
    // Calling front() on an empty list is never reached: the streamed message is evaluated only
    // when the expectation fails, and then there is a line.
    EXPECT_TRUE(w.lines.empty()) << "nothing before the document: " << w.lines.front().second;

    w.handle(configDoc({{"ad_type", R"("ADMOB-ALL")"},
                        {"admob1_inter", R"("i1")"},
                        {"admob2_inter", R"("i2")"},
                        {"admob3_inter", R"("i3")"},
                        {"admob_reward", R"("r1")"},
                        {"admob1_banner", R"("b1")"},
                        {"admob1_native1", R"("n1")"},
                        {"app_status", "true"},
                        {"ad_status", R"("OFF")"},
                        {"app_version", "1"},
                        {"app_link", R"("market://details?id=com.test.self")"},
                        {"other_url", R"x("javascript:alert(1)")x"}}));
    JsonAppConfig::whichShow = 1; // as from a fresh start, before the controller's own request
    // Starting from 1, the presses log i1 : 2, i2 : 3, i3 : 1 and i1 : 2 again, the number being
    // the counter after the step. Hence the first line is counted twice and the counter ends at 2.
    for (int i = 0; i < 4; ++i)
        home.callOperation("Intr");
    for (const char* line :
         {"?????????????? i1 : 2", "?????????????? i2 : 3", "?????????????? i3 : 1"})
        EXPECT_TRUE(w.logged(line)) << line;
    EXPECT_EQ(w.count("?????????????? i1 : 2"), 2);
    EXPECT_EQ(w.config().getInterId().value_or("?"), "i2") << "the real requests read on";
    // The same operations as in the silent first pass, now with a document to answer from. The
    // market link comes out as a web address of the store, while the javascript one is refused.
    for (const char* op : answers)
        home.callOperation(op);
    // The running version text is dotted, so it counts as 0: any published version is newer.
    for (const char* line :
         {"?????????????? r1", "?????????????? b1", "?????????????? n1 :   2", "App Status : True",
          "Ads Status : False", "Is New Version : True",
          "Would open link: https://play.google.com/store/apps/details?id=com.test.self",
          "Refusing to open link: javascript:alert(1)"})
        EXPECT_TRUE(w.logged(line)) << line;
}

TEST_F(DemoHome, TheSceneButtonsSwitchBetweenTheTwoTestScenes) {
    AdsWorld w;
    registerDemoScenes(w.engine());
    auto& home = w.engine().scene().create("DemoHomeManager").add<DemoHomeManager>();
    home.OpenAdsModulePanel();
    w.frames(2);
    EXPECT_EQ(w.engine().scene().name(), "DemoAdScene");
    // The first manager belongs to the scene left behind, so the second press goes through the one
    // in the new scene.
    auto* next = w.engine().scene().findBehaviour<DemoHomeManager>();
    ASSERT_NE(next, nullptr) << "the test scene has its own buttons";
    next->callOperation("OpenAppStatusScene");
    w.frames(2);
    EXPECT_EQ(w.engine().scene().name(), "DemoAppStatus");
}

} // namespace
