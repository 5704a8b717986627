#include "promo/StartMoreAppStoreManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"

namespace {
/// The descendant at child path 0, 0, 1, or nullptr.
eng::SceneObject* loadingTextOf(eng::SceneObject& dialog) {
    eng::SceneObject* o = &dialog;
    for (size_t index : {0u, 0u, 1u}) {
        if (o->children().size() <= index) return nullptr;
        o = o->children()[index];
    }
    return o;
}
} // namespace

StartMoreAppStoreManager::StartMoreAppStoreManager() {
    addOperation("ShowDialog", [this](const std::string& a) { ShowDialog(a != "false"); });
    addOperation("ExitApp", [this](const std::string& a) { ExitApp(a == "true"); });
}

void StartMoreAppStoreManager::ShowDialog(bool show) {
    if (!show) {
        if (eng::SceneObject* d = dialog_) d->destroy();
        dialog_ = nullptr;
        return;
    }
    // A second call shows the same dialog instead of stacking another over it.
    if (dialog_ || !DialogCanvas) return;
    eng::SceneObject& d = DialogCanvas(eng::Engine::get().scene());
    if (eng::SceneObject* t = loadingTextOf(d))
        if (auto* text = t->get<eng::UiText>()) text->text = "APP LOADING";
    dialog_ = &d;
}

void StartMoreAppStoreManager::ExitApp(bool exit) {
    if (!exit) {
        eng::logError("Dialog Exit");
        return;
    }
    eng::logError("Dialog And Game Exit");
    eng::Engine::get().requestQuit();
}
