#include "promo/MoreAppsPanelSwitch.h"

#include "platform/SceneObject.h"

MoreAppsPanelSwitch::MoreAppsPanelSwitch() {
    addOperation("Open", [this](const std::string&) {
        if (eng::SceneObject* p = panel) p->setActive(true);
    });
    addOperation("Close", [this](const std::string&) {
        if (eng::SceneObject* p = panel) p->setActive(false);
    });
}
