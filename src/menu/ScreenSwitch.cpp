#include "menu/ScreenSwitch.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

ScreenSwitch::ScreenSwitch() {
    addOperation("open", [this](const std::string&) { open(); });
    addOperation("close", [this](const std::string&) { close(); });
}

void ScreenSwitch::open() {
    if (!screen) {
        eng::logError("ScreenSwitch: no screen to open");
        return;
    }
    screen->setActive(true);
}

void ScreenSwitch::close() {
    if (screen) screen->setActive(false);
}
