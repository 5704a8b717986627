// The more-apps item: icon, name, rating, description and an install button on a card.
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "promo/AppItem.h"
#include "scenes/art/ArtNames.h"
#include "scenes/art/Palette.h"
#include "scenes/game/HudKit.h"
#include "scenes/start/StartScene.h"

namespace start {

using eng::Vec2;
using namespace art::palette;

AppItem& appItem(eng::Scene& scene, eng::SceneObject& parent, float w, float h) {
    eng::SceneObject& card = scene.create("AppItem", &parent);
    card.add<eng::UiRect>().place({0, 0}, {w / 2, h / 2}, {w, h});
    auto& item = card.add<AppItem>();
    auto& bg = card.add<eng::UiImage>();
    bg.color = kCream;
    bg.cornerRadius = 14;
    item.TitleBg = &bg;
    item.bgColor = {kCream, kIvory};

    const float pad = 12, icon = std::min(h - 2 * pad, 110.0f);
    eng::SceneObject& iconBox =
        hud::box(scene, "AppIcon", &card, {{0, 0}, {pad + icon / 2, pad + icon / 2}, Vec2(icon)});
    item.AppIcon = &hud::picture(iconBox, art::kAppPlaceholder);

    const float textX = pad * 2 + icon, textW = w - textX - pad;
    auto left = [&](const std::string& name, float y, float height, const std::string& text,
                    const hud::TextStyle& style) -> eng::UiText& {
        eng::SceneObject& o =
            hud::box(scene, name, &card, {{0, 0}, {textX + textW / 2, y}, {textW, height}});
        hud::TextStyle s = style;
        s.align = eng::UiText::Align::Left;
        return hud::label(o, text, s);
    };
    item.AppName = &left("AppName", pad + 14, 30, "", {21, kInk});
    item.StarText = &left("StarText", pad + 42, 24, "\u2605", {20, kGoldDeep});
    eng::UiText& rating =
        hud::label(hud::box(scene, "Rating", &card, {{0, 0}, {textX + 44, pad + 42}, {40, 24}}), "",
                   {18, kInk, false, eng::UiText::Align::Left});
    item.Rating = &rating;
    const float installW = 104, installH = 36;
    item.Descriptiontext = &left("Descriptiontext", (pad + 56 + h - pad - installH - 4) / 2,
                                 h - pad - installH - 4 - (pad + 56), "", {15, kTealDeep, false});

    eng::SceneObject& install =
        hud::wideButton(scene, "InstallBtn", &card,
                        {{1, 1}, {-pad - installW / 2, -pad - installH / 2}, {installW, installH}},
                        true, "Install", &item, "InstallBtnClick");
    item.InstallBtn = install.get<eng::UiImage>();
    eng::SceneObject& badge =
        hud::box(scene, "AdsLable", &card, {{0, 0}, {pad + 22, pad + 14}, {36, 20}});
    auto& badgeBg = badge.add<eng::UiImage>();
    badgeBg.color = kGold;
    badgeBg.cornerRadius = 5;
    item.AdsLable = &badgeBg;
    hud::label(badge, "AD", {12, kInk});
    return item;
}

} // namespace start
