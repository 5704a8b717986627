#pragma once
// Opens and closes one screen of the scene that nothing in the menu's own flow opens (the
// winner screen): a seam for the scene's controls and for automation.
#include "platform/Behaviour.h"

namespace eng {
class SceneObject;
}

class ScreenSwitch : public eng::Behaviour {
    BAIZE_BEHAVIOUR(ScreenSwitch)
  public:
    ScreenSwitch();

    eng::Ref<eng::SceneObject> screen;

    void open();
    void close();
};
