// The native ad panel's layout: a card with the ad's picture, icon, headline, advertiser,
// body and call to action, and the ad-choices logo in its corner.
#include "ads/AdmobNativePanel.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scenes/art/Palette.h"
#include "scenes/game/HudKit.h"
#include "scenes/start/StartScene.h"

namespace start {

using eng::Vec2;
using namespace art::palette;

void nativePanel(eng::Scene& scene, eng::SceneObject& parent, float top) {
    const Vec2 size{640, 560};
    eng::SceneObject& panelObj =
        hud::box(scene, "NativePanell", &parent, {{0.5f, 0}, {0, top + size.y / 2}, size});
    // Apart from the hidden panel, so that it asks for its ad when its screen first shows.
    auto& panel = scene.create("AdmobNativePanel", &parent).add<AdmobNativePanel>();
    panel.NativePanell = &panelObj;
    eng::SceneObject& content = hud::filling(scene, "NativeContent", &panelObj);
    auto& bg = content.add<eng::UiImage>();
    bg.color = kIvory;
    bg.cornerRadius = 20;
    content.setActive(false);

    auto raw = [&](const std::string& name, const hud::Place& at) -> eng::UiRawImage& {
        return hud::box(scene, name, &content, at).add<eng::UiRawImage>();
    };
    auto text = [&](const std::string& name, const hud::Place& at,
                    const hud::TextStyle& style) -> eng::UiText& {
        return hud::label(hud::box(scene, name, &content, at), "", style);
    };
    panel.Banner = &raw("Banner", {{0.5f, 0}, {0, 20 + 150}, {600, 300}});
    panel.AdsChoiceIcon = &raw("AdsChoiceIcon", {{1, 0}, {-40, 40}, {32, 32}});
    panel.AdsIcon = &raw("AdsIcon", {{0, 0}, {20 + 48, 340 + 48}, {96, 96}});
    const hud::Place headline{{0, 0}, {136 + 240, 356}, {480, 40}};
    panel.Adstext = &text("Adstext", headline, {28, kInk, true, eng::UiText::Align::Left});
    panel.Adsverttext = &text("Adsverttext", {{0, 0}, {136 + 240, 392}, {480, 28}},
                              {18, kTeal, false, eng::UiText::Align::Left});
    panel.Bodytext = &text("Bodytext", {{0, 0}, {320, 460}, {600, 56}},
                           {20, kTealDeep, false, eng::UiText::Align::Left});
    eng::SceneObject& cta =
        hud::box(scene, "NativeCta", &content, {{0.5f, 1}, {0, -36}, {600, 52}});
    auto& ctaBg = cta.add<eng::UiImage>();
    ctaBg.color = kTeal;
    ctaBg.cornerRadius = 12;
    panel.Btntext = &hud::label(hud::box(scene, "Btntext", &cta, {{0.5f, 0.5f}, {0, 0}, {560, 44}}),
                                "", {24, kCream});
    eng::SceneObject& badge =
        hud::box(scene, "NativeBadge", &content, {{0, 0}, {42, 36}, {44, 26}});
    auto& badgeBg = badge.add<eng::UiImage>();
    badgeBg.color = kGold;
    badgeBg.cornerRadius = 5;
    hud::label(badge, "Ad", {16, kInk});
    panelObj.setActive(false);
}

} // namespace start
