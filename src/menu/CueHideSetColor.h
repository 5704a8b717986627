#pragma once
// Gives its sprite the camera's background colour, so that it blends into the background.
#include "platform/Behaviour.h"

class CueHideSetColor : public eng::Behaviour {
    BAIZE_BEHAVIOUR(CueHideSetColor)
  public:
    void onStart() override;
};
