#include "menu/ClearPreferences.h"

#include "menu/InitMenuScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

ClearPreferences::ClearPreferences() {
    addOperation("clear", [this](const std::string&) { clear(); });
}

void ClearPreferences::clear() {
    eng::Engine& engine = eng::Engine::get();
    engine.prefs().deleteAll();
    eng::logInfo("Preferences cleared");
    // The balance, the bought cues and the open levels on show are the erased ones.
    if (InitMenuScript::instance) engine.loadScene("Menu");
}
