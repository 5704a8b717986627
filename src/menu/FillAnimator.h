#pragma once
// Fades its object in when it first shows.
#include "platform/Behaviour.h"

class FillAnimator : public eng::Behaviour {
    BAIZE_BEHAVIOUR(FillAnimator)
  public:
    void onStart() override;
};
