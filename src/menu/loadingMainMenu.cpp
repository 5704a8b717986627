#include "menu/loadingMainMenu.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Ui.h"

#include <algorithm>
#include <random>

namespace {
constexpr int kShortestWait = 5, kLongestWait = 9;
}

loadingMainMenu::loadingMainMenu() {
    addOperation("fadeAnim", [this](const std::string&) { fadeAnim(); });
    addOperation("LoadingGamePlay", [this](const std::string&) { LoadingGamePlay(); });
}

void loadingMainMenu::onStart() {
    Instance = this;
}

void loadingMainMenu::fadeAnim() {
    // One load per loading screen, however often it is asked.
    if (wait_ > 0) return;
    if (LoadingScreenAnim) LoadingScreenAnim->setTrigger("fadein");
    if (LoadingScreen) LoadingScreen->setActive(true);
    eng::Engine& engine = eng::Engine::get();
    wait_ = std::uniform_int_distribution<int>(kShortestWait, kLongestWait)(engine.random());
    startedAt_ = engine.clock().now;
    start(loadingSequence());
}

eng::Sequence loadingMainMenu::loadingSequence() {
    co_await eng::seconds(float(wait_));
    LoadingGamePlay();
}

void loadingMainMenu::onFrame() {
    if (wait_ == 0 || !progressBar) return;
    const double done = (eng::Engine::get().clock().now - startedAt_) / wait_;
    progressBar->fillAmount = float(std::clamp(done, 0.0, 1.0));
}

void loadingMainMenu::LoadingGamePlay() {
    eng::Engine::get().loadScene("GameScene");
}
