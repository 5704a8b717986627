#include "menu/StartScriptController.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneObject.h"

StartScriptController::StartScriptController() {
    addOperation("HideAllElements", [this](const std::string&) { HideAllElements(); });
}

void StartScriptController::onStart() {
    eng::logInfo("START SCRIPT");
    const bool signedIn = eng::Engine::get().prefs().hasKey("LoggedType");
    eng::Ref<eng::SceneObject>& canvas = signedIn ? splashCanvas : LoginCanvas;
    if (canvas) canvas->setActive(true);
}

void StartScriptController::HideAllElements() {
    if (menuCanvas) menuCanvas->setActive(true);
}
