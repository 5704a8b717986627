#pragma once
// Shows whose turn it is: the name of the side whose clock runs is bright with "YOUR TURN"
// under it, the other side's name is dimmed.
#include "platform/Behaviour.h"

#include <array>

namespace eng {
class UiText;
}

class TurnMarker : public eng::Behaviour {
    BAIZE_BEHAVIOUR(TurnMarker)
  public:
    /// Side 1 and side 2.
    std::array<eng::UiText*, 2> names{}, turns{};

    void onFrame() override;
};
