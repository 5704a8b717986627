#pragma once
// Shows whose turn it is: the name of the side whose clock runs is bright with "YOUR TURN"
// under it, the other side's name is dimmed; a clock turns from green to red as it runs out.
#include "platform/Behaviour.h"

#include <array>

namespace eng {
struct Color;
class UiImage;
class UiText;
} // namespace eng

class TurnMarker : public eng::Behaviour {
    BAIZE_BEHAVIOUR(TurnMarker)
  public:
    /// Side 1 and side 2.
    std::array<eng::UiText*, 2> names{}, turns{};
    std::array<eng::UiImage*, 2> clocks{};

    /// The clock's colour for how much of the turn is left (1 full, 0 run out).
    static eng::Color clockColor(float left);

    void onFrame() override;
};
