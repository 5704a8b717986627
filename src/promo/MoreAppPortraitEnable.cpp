#include "promo/MoreAppPortraitEnable.h"

#include "platform/Engine.h"
#include "platform/Log.h"

void MoreAppPortraitEnable::onEnable() {
    eng::Engine& e = eng::Engine::get();
    eng::logError(std::string("DeFault Orntations") + eng::toString(e.orientation()));
    before_ = e.orientation();
    e.setOrientation(eng::ScreenOrientation::Portrait);
    eng::logError(std::string("After Orntations") + eng::toString(e.orientation()));
}

void MoreAppPortraitEnable::onDisable() {
    eng::Engine& e = eng::Engine::get();
    e.setOrientation(before_);
    eng::logError(std::string("Main Orntations") + eng::toString(e.orientation()));
}
