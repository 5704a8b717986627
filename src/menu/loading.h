#pragma once
// Marks, when its scene starts, that sign-in to the platform's game services was attempted.
#include "platform/Behaviour.h"

class loading : public eng::Behaviour {
    BAIZE_BEHAVIOUR(loading)
  public:
    void onStart() override;
};
