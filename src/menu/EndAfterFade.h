#pragma once
// Switches its object off once the state its animator plays has run out: a cover that fades
// away stops taking presses when it is gone.
#include "platform/Behaviour.h"

class EndAfterFade : public eng::Behaviour {
    BAIZE_BEHAVIOUR(EndAfterFade)
  public:
    void onFrame() override;
};
