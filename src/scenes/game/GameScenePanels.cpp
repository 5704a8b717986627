// The panels over the table: pause, level complete, level failed, and the other-game panel.
// Each dims the screen, takes every press, and pops its card in when first shown.
#include "flow/GameControllerScript.h"
#include "match/GlobalGameHandler.h"
#include "menu/FillAnimator.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "scenes/art/ArtNames.h"
#include "scenes/art/Palette.h"
#include "scenes/game/GameSceneHud.h"
#include "scenes/game/GameSceneParts.h"
#include "scenes/game/HudKit.h"

namespace {

using eng::Vec2;
using namespace art::palette;

constexpr int kPanelLayer = 10;
constexpr Vec2 kCard{560, 392};
/// The title's place in the card's header band, and the row of buttons.
constexpr float kTitleY = 64, kLineY = 168, kButtonsY = 292;
constexpr float kRound = 84;
constexpr Vec2 kWide{224, 68};

struct Panel {
    eng::SceneObject* root;
    eng::SceneObject* card;
};

Panel panel(GameSceneParts& parts, const std::string& name, const std::string& picture,
            const std::string& title, eng::Color titleColor, const std::string& line) {
    eng::Scene& scene = parts.scene;
    eng::SceneObject& root = hud::filling(scene, name, nullptr);
    auto& rect = *root.get<eng::UiRect>();
    rect.layer = kPanelLayer;
    rect.raycastTarget = true;
    root.add<eng::UiImage>().color = {0, 0, 0, 0.6f};

    eng::SceneObject& card = hud::box(scene, name + "Card", &root, {{0.5f, 0.5f}, {0, 0}, kCard});
    hud::picture(card, picture);
    hud::label(hud::box(scene, name + "Title", &card, {{0.5f, 0}, {0, kTitleY}, {420, 56}}), title,
               {32, titleColor});
    hud::label(hud::box(scene, name + "Line", &card, {{0.5f, 0}, {0, kLineY}, {460, 80}}), line,
               {26, kCream, false});
    // Starts see-through, so the first frame it shows does not flash before the pop.
    auto& anim = card.add<eng::Animator>();
    hud::popIn(anim, "fadein");
    anim.play("fadein");
    card.add<FillAnimator>();
    return {&root, &card};
}

void roundButton(GameSceneParts& parts, const Panel& p, const std::string& name, float x,
                 const std::string& icon, const std::string& operation) {
    hud::iconButton(parts.scene, name, p.card, {{0.5f, 0}, {x, kButtonsY}, Vec2(kRound)}, icon,
                    parts.controller, operation);
}

void wide(GameSceneParts& parts, const Panel& p, const std::string& name,
          const std::string& caption, const std::string& operation) {
    hud::wideButton(parts.scene, name, p.card, {{0.5f, 0}, {0, kButtonsY}, kWide}, true, caption,
                    parts.controller, operation);
}

std::string levelLine(const char* what) {
    return "Level " + std::to_string(GlobalGameHandler::levelNumer) + "  \u00b7  " + what;
}

} // namespace

void buildPanels(GameSceneParts& parts) {
    GameControllerScript& c = *parts.controller;
    const float side = 182;

    Panel pause = panel(parts, "LevelPausePanel", art::kPanelPause, "PAUSED", kCream,
                        levelLine("take a breather"));
    roundButton(parts, pause, "PauseHome", -side, art::kIconHome, "OnHomeBtnClick");
    wide(parts, pause, "Resume", "RESUME", "OnResumeBtnClic");
    roundButton(parts, pause, "PauseRestart", side, art::kIconRestart, "OnRestartClick");
    c.LevelPausePanel = pause.root;

    Panel done = panel(parts, "LevelCompletePanel", art::kPanelComplete, "LEVEL COMPLETE", kInk,
                       levelLine("every ball potted"));
    roundButton(parts, done, "CompleteHome", -side, art::kIconHome, "OnHomeBtnClick");
    wide(parts, done, "Next", "NEXT", "OnNextBtnClick");
    roundButton(parts, done, "CompleteRestart", side, art::kIconRestart, "OnRestartClick");
    c.levelComptext = done.root;

    Panel failed = panel(parts, "LevelFailPanel", art::kPanelFailed, "LEVEL FAILED", kCream,
                         levelLine("out of lives"));
    roundButton(parts, failed, "FailHome", -side, art::kIconHome, "OnHomeBtnClick");
    wide(parts, failed, "TryAgain", "TRY AGAIN", "OnRestartClick");
    c.levelfailtxt = failed.root;

    Panel ad = panel(parts, "CustomAdPanel", art::kPanelPause, "MORE GAMES", kCream,
                     "Snooker, from the makers of this game");
    wide(parts, ad, "CustomAdLink", "GET IT", "OnCustomAdLink");
    c.CustomAdPanel = ad.root;
}
