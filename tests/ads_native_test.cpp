// The ads stand-in's own promises, the native ad panel and the placement facade.
#include "ads/AdmobNativePanel.h"
#include "ads/AdsScript.h"
#include "ads/showadsOnLevelcompleteOrPause.h"
#include "ads/showadsOnLevelfail.h"
#include "ads_fixture.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

// A handler appends each event to one list, and the list is compared as a whole, so a missing,
// repeated or misplaced event fails the test. The settings remove the waiting times, which leaves
// only the rule that delivery belongs to a later frame.
TEST(AdsStandIn, EventsComeInALaterFrameNeverInsideTheCall) {
    AdsWorld w({1, 0, 0}); // no latency, cards close at once
    std::vector<eng::AdEvent> events;
    auto ad = w.engine().ads().newInterstitial("unit");
    ad->setHandler([&](eng::AdEvent e, const std::string&) { events.push_back(e); });
    ad->load();
    EXPECT_TRUE(events.empty());
    w.frames(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], eng::AdEvent::Loaded);
    ad->show();
    // Opened has not arrived yet: show() returns first, and the frames that follow deliver it.
    // Code that shows an ad can therefore finish its own work before its handler runs.
    EXPECT_EQ(events.size(), 1u);
    w.frames(3);
    EXPECT_EQ(events, (std::vector<eng::AdEvent>{eng::AdEvent::Loaded, eng::AdEvent::Opened,
                                                 eng::AdEvent::Closed}));
    ad->show();
    w.frames(2);
    EXPECT_EQ(events.size(), 3u) << "a closed ad is not shown again";
}

// Covers two ways of giving up an ad while its load is pending: an explicit destroy() with the
// handle still held, and a handle that simply goes out of scope. Both handlers count into the same
// variable, so a single late event from either one fails the test.
TEST(AdsStandIn, ADestroyedOrDroppedAdHearsNothing) {
    AdsWorld w({1, 0.5, -1});
    int heard = 0;
    auto kept = w.engine().ads().newInterstitial("kept");
    kept->setHandler([&](eng::AdEvent, const std::string&) { ++heard; });
    kept->load();
    kept->destroy();
    {
        // The inner block ends this handle's life with no destroy() call, half a second before its
        // load would be due.
        auto dropped = w.engine().ads().newInterstitial("dropped");
        dropped->setHandler([&](eng::AdEvent, const std::string&) { ++heard; });
        dropped->load();
    }
    // One second is 60 frames, twice the 0.5 s latency, so a load that was still alive would have
    // reported by now.
    w.seconds(1);
    EXPECT_EQ(heard, 0);
}

TEST(AdsStandIn, TheCardsCloseControlClosesIt) {
    AdsWorld w({1, 0, -1});
    auto ad = w.engine().ads().newInterstitial("ca-app-pub-0000000000000001/0000000003");
    ad->load();
    w.frames(1);
    ad->show();
    w.frames(1);
    eng::SceneObject* close = w.engine().scene().find("AdClose");
    ASSERT_NE(close, nullptr);
    // The card has to stay up across a scene change. The mark may sit on the control itself or on
    // its parent, so either one satisfies the check.
    EXPECT_TRUE(close->survivesLoad() || close->parent()->survivesLoad());
    // The tap point is worked out from the control's laid-out rectangle on the current screen, so
    // the test keeps working when the card's layout moves. Down and Up at the same point make one
    // click.
    const eng::Rect r = close->get<eng::UiRect>()->screenRect(w.engine().screen());
    w.engine().input().push(eng::Input::EventKind::Down, r.center());
    w.engine().input().push(eng::Input::EventKind::Up, r.center());
    w.frames(2);
    EXPECT_FALSE(w.engine().ads().cardShowing());
    EXPECT_EQ(w.engine().scene().find("AdCard"), nullptr);
}

// The unit id comes from the downloaded document: the card shows one line of it at most.
TEST(AdsStandIn, TheCardShowsNoMoreOfTheUnitIdThanItsLine) {
    AdsWorld w({1, 0, -1});
    // Eleven characters of prefix and 300000 digits: far more than a line can hold, so the text
    // must be cut before it reaches the card.
    auto ad = w.engine().ads().newInterstitial("ca-app-pub-" + std::string(300000, '9'));
    ad->load();
    w.frames(1);
    ad->show();
    w.frames(1);
    eng::SceneObject* unit = w.engine().scene().find("AdCardUnit");
    ASSERT_NE(unit, nullptr);
    const std::string& shown = unit->get<eng::UiText>()->text;
    EXPECT_LT(shown.size(), 120u);
    // The cut has to keep the beginning of the id, so that the card still tells which unit it
    // stands for.
    EXPECT_NE(shown.find("ca-app-pub-999"), std::string::npos) << shown;
}

/// A panel with every slot, as the scene builder makes it.
AdmobNativePanel& panel(eng::Scene& scene, const std::string& name) {
    eng::SceneObject& holder = scene.create(name);
    auto& p = holder.add<AdmobNativePanel>();
    eng::SceneObject& shown = scene.create(name + "Panel", &holder);
    // Content is made before the slots so that it is the first child of the shown object; the
    // rotation test reads it through children().front(). It starts inactive, so finding it active
    // later proves that the panel switched it on.
    scene.create(name + "Content", &shown).setActive(false);
    shown.setActive(false);
    p.NativePanell = &shown;
    auto raw = [&](const char* n) {
        return &scene.create(name + n, &shown).add<eng::UiRawImage>();
    };
    auto text = [&](const char* n) { return &scene.create(name + n, &shown).add<eng::UiText>(); };
    p.AdsIcon = raw("Icon");
    p.Banner = raw("Banner");
    p.AdsChoiceIcon = raw("Choices");
    p.Adstext = text("Head");
    p.Adsverttext = text("Advertiser");
    p.Btntext = text("Cta");
    p.Bodytext = text("Body");
    // A known text in the advertiser slot lets a test tell a slot that was left alone from one
    // that was filled or emptied.
    p.Adsverttext->text = "as the scene set it";
    return p;
}

TEST(NativePanel, PanelsRotateTheNativeIdsAndFillOnTheFrameAfterTheAd) {
    AdsWorld w({1, 0.5, -1});
    w.handle(configDoc({{"ad_type", R"("ADMOB1")"},
                        {"admob1_native1", R"("n1")"},
                        {"admob1_native2", R"("n2")"},
                        {"admob1_native3", R"("n3")"}}));
    eng::Scene& scene = w.engine().scene();
    // Braced initialisers are evaluated from left to right, so the panels are created in the order
    // A, B, C. The check on panels[1] below depends on this, because that panel has to receive the
    // second test ad.
    AdmobNativePanel* panels[] = {&panel(scene, "A"), &panel(scene, "B"), &panel(scene, "C")};
    w.frames(1);
    EXPECT_TRUE(w.logged("Request Native : n1"));
    EXPECT_TRUE(w.logged("Request Native : n2"));
    EXPECT_TRUE(w.logged("Request Native : n3"));
    // Just past the latency: the ads have come, the panels fill in the frame after.
    int frames = 0;
    // Stepping one frame at a time stops the test on the very frame in which the ads arrive, which
    // a fixed wait could overshoot. The limit of 60 frames is twice the latency and ends the loop
    // if no ad comes.
    while (!w.logged("Unified native ad loaded.") && frames++ < 60)
        w.frames(1);
    for (AdmobNativePanel* p : panels)
        EXPECT_FALSE(p->NativePanell->activeSelf()) << "not inside the event";
    w.frames(1);
    for (AdmobNativePanel* p : panels) {
        EXPECT_TRUE(p->NativePanell->activeSelf());
        EXPECT_TRUE(p->NativePanell->children().front()->activeSelf());
        EXPECT_FALSE(p->Adstext->text.empty());
        EXPECT_FALSE(p->Btntext->text.empty());
        EXPECT_FALSE(p->Banner->texture.empty());
    }
    EXPECT_EQ(w.count("Unified native ad loaded."), 3);
    // The second test ad names no advertiser: that slot keeps what the scene set.
    EXPECT_EQ(panels[1]->Adsverttext->text, "as the scene set it");
    EXPECT_NE(panels[0]->Adsverttext->text, "as the scene set it");
}

// Panel A runs its first frames before there is a document and asks for nothing. B is created
// after the document, asks once and gets no fill. The count of one also shows that A does not
// catch up later and that the failure brings no second request within the two seconds.
TEST(NativePanel, NoDocumentNoRequestAndAFailureIsOnlyLogged) {
    AdsWorld w({0, 0.5, -1});
    AdmobNativePanel& first = panel(w.engine().scene(), "A");
    w.frames(2);
    EXPECT_EQ(w.count("Request Native"), 0);
    w.handle(configDoc({{"ad_type", R"("ADMOB1")"}, {"admob1_native1", R"("n1")"}}));
    panel(w.engine().scene(), "B");
    w.seconds(2);
    EXPECT_EQ(w.count("Request Native"), 1);
    EXPECT_EQ(w.count("Native ad failed to load: No fill"), 1);
    EXPECT_FALSE(first.NativePanell->activeSelf());
}

TEST(NativePanel, AnAdThatArrivesAfterItsSceneIsDropped) {
    AdsWorld w({1, 1, -1});
    w.handle(configDoc({{"ad_type", R"("ADMOB1")"}, {"admob1_native1", R"("n1")"}}));
    panel(w.engine().scene(), "A");
    // One frame lets the panel send its request, so that the load is pending when the scene is
    // replaced. With a latency of 1 s, the ad would arrive during the two seconds spent in the
    // next scene.
    w.frames(1);
    w.engine().registerScene("Next", [](eng::Scene&) {});
    w.engine().loadScene("Next");
    w.seconds(2);
    EXPECT_EQ(w.count("Unified native ad loaded."), 0);
}

TEST(AdsScript, PlacementsDoNothingAndBackQuitsOutsideTheExitFlowScenes) {
    for (const char* sceneName : {"DemoAdScene", "Menu", "GameScene"}) {
        // Each scene gets a fresh world, because a quit request or log line left from the previous
        // round would spoil the checks.
        AdsWorld w;
        w.engine().registerScene(sceneName, [](eng::Scene& scene) {
            scene.create("AdsScript").add<AdsScript>();
            scene.create("FailPanel").add<showadsOnLevelfail>();
        });
        w.engine().loadScene(sceneName);
        w.frames(1);
        auto* facade = w.engine().scene().findBehaviour<AdsScript>();
        ASSERT_NE(facade, nullptr);
        // Drops what the start of the scene logged; from here on a single line means that some
        // placement did something.
        w.lines.clear();
        for (const char* op : {"ShowTopRightBanner", "RemoveTopRightBanner", "ShowAdmob",
                               "ShowAdOnLevelFail", "RemoveAllAds", "AdmobInter"})
            EXPECT_TRUE(facade->callOperation(op)) << op;
        eng::SceneObject* failPanel = w.engine().scene().find("FailPanel");
        // Closing and reopening the panel is the moment at which its component would ask for an
        // ad.
        failPanel->setActive(false);
        failPanel->setActive(true);
        EXPECT_TRUE(w.lines.empty()) << sceneName;
        w.engine().input().push(eng::Input::EventKind::Back);
        w.frames(1);
        // The comparison checks both directions: back must quit in DemoAdScene and must not quit
        // in Menu or GameScene.
        EXPECT_EQ(w.engine().quitRequested(), std::string(sceneName) == "DemoAdScene") << sceneName;
    }
}

using LevelEndPanels = TableFixture;

// Each level-end component sits on the panel its name gives, so that opening it asks for
// the placement.
TEST_F(LevelEndPanels, CarryTheirPlacements) {
    startLevel(1);
    eng::Scene& scene = engine->scene();
    for (const char* name : {"LevelPausePanel", "LevelCompletePanel"}) {
        ASSERT_NE(scene.findAny(name), nullptr) << name;
        EXPECT_NE(scene.findAny(name)->get<showadsOnLevelcompleteOrPause>(), nullptr) << name;
    }
    ASSERT_NE(scene.findAny("LevelFailPanel"), nullptr);
    EXPECT_NE(scene.findAny("LevelFailPanel")->get<showadsOnLevelfail>(), nullptr);
}

TEST(AdsScript, TheLoadingOperationsFindNoMainMenu) {
    AdsWorld w;
    auto& facade = w.engine().scene().create("AdsScript").add<AdsScript>();
    w.frames(1);
    facade.MyLoading();
    EXPECT_TRUE(w.logged("S"));
    EXPECT_TRUE(w.logged("no scene named MainMenu"));
    // The operation called by name gets 126 frames to make its attempt. The expected count of two
    // includes the line that MyLoading wrote at once.
    facade.callOperation("Loading");
    w.seconds(2.1);
    EXPECT_EQ(w.count("no scene named MainMenu"), 2);
    EXPECT_EQ(w.engine().scene().name(), "S");
}

} // namespace
