#pragma once
// Chooses, when its scene starts, between the splash canvas (an account has signed in before)
// and the login canvas.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class SceneObject;
}

class StartScriptController : public eng::Behaviour {
    BAIZE_BEHAVIOUR(StartScriptController)
  public:
    StartScriptController();
    eng::Ref<eng::SceneObject> splashCanvas, LoginCanvas, menuCanvas;

    void onStart() override;
    /// Despite its name, shows the menu canvas.
    void HideAllElements();
};
