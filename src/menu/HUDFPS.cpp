#include "menu/HUDFPS.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"

#include <cstdio>

namespace {
constexpr float kSlow = 10, kSmooth = 30;
}

eng::Color HUDFPS::colorFor(float fps) {
    if (fps < kSlow) return {1, 0, 0, 1};
    if (fps < kSmooth) return {1, 0.92f, 0.016f, 1};
    return {0, 1, 0, 1};
}

void HUDFPS::onStart() {
    label_ = object().get<eng::UiText>();
    if (!label_) {
        eng::logError("HUDFPS needs a UI text on " + object().name());
        setEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void HUDFPS::onFrame() {
    const eng::Clock& clock = eng::Engine::get().clock();
    const float dt = float(clock.frameTime);
    timeleft -= dt;
    // A frozen frame (time scale 0) has no rate to add.
    if (dt > 0) {
        accum += float(clock.timeScale) / dt;
        ++frames;
    }
    if (timeleft > 0) return;
    if (frames > 0) {
        const float fps = accum / float(frames);
        char text[48];
        std::snprintf(text, sizeof text, "%.2f FPS", double(fps));
        label_->text = text;
        label_->color = colorFor(fps);
    }
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}
