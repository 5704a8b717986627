#pragma once
// Opens and closes a more-apps panel from a button.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class SceneObject;
}

class MoreAppsPanelSwitch : public eng::Behaviour {
    BAIZE_BEHAVIOUR(MoreAppsPanelSwitch)
  public:
    eng::Ref<eng::SceneObject> panel;
    MoreAppsPanelSwitch();
};
