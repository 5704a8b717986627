#pragma once
// A start-up more-apps panel with its loading dialog.
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "promo/AppsListItem.h"
#include "promo/MoreAppStoreManager.h"

#include <functional>
#include <vector>

namespace eng {
class SceneObject;
}

/// Makes the "DialogCanvas" object (the application's resource) in the running scene.
using DialogTemplate = std::function<eng::SceneObject&(eng::Scene&)>;

class StartMoreAppStoreManager : public eng::Behaviour {
    BAIZE_BEHAVIOUR(StartMoreAppStoreManager)
  public:
    AppItemTemplate _appItemTemplate;
    eng::Ref<eng::SceneObject> _gridAppView;
    /// The resource "DialogCanvas".
    static inline DialogTemplate DialogCanvas;

    StartMoreAppStoreManager();
    void ShowDialog(bool show);
    void ExitApp(bool exit);
    void HideStartMoreAppPanel() {}
    void SetTheme(eng::Color) {}
    eng::SceneObject* dialog() const { return dialog_; }

  private:
    std::vector<AppsListItem> items_;
    eng::Ref<eng::SceneObject> dialog_;
};
