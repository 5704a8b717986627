#include "menu/CameraAdjustSize.h"

#include "menu/InitMenuScript.h"
#include "platform/Camera.h"
#include "platform/Engine.h"

#include <algorithm>

namespace {
constexpr int kBestQuality = 5;
}

float CameraAdjustSize::sizeFor(float width, int screenWidth, int screenHeight) {
    // A 0-pixel window (minimised) keeps a finite size.
    return width * float(std::max(1, screenHeight)) / float(std::max(1, screenWidth)) * 0.5f;
}

void CameraAdjustSize::onStart() {
    fit();
    // The quality the player picked in the menu holds in the match.
    if (!InitMenuScript::qualityChosen) eng::Engine::get().setQuality(kBestQuality);
}

void CameraAdjustSize::onFrame() {
    const eng::Screen& s = eng::Engine::get().screen();
    if (s.width != fittedWidth_ || s.height != fittedHeight_) fit();
}

void CameraAdjustSize::fit() {
    eng::Engine& engine = eng::Engine::get();
    eng::Camera* camera = engine.camera();
    if (!camera) return;
    const eng::Screen& s = engine.screen();
    camera->orthographicSize = sizeFor(widthToBeSeen, s.width, s.height);
    fittedWidth_ = s.width;
    fittedHeight_ = s.height;
}
