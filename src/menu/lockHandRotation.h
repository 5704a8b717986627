#pragma once
// Keeps its object upright in the world whatever its parent does (the hand over the cue ball).
#include "platform/Behaviour.h"

class lockHandRotation : public eng::Behaviour {
    BAIZE_BEHAVIOUR(lockHandRotation)
  public:
    void onFrame() override;
};
