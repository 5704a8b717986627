#pragma once
// A button that gives under the finger: it shrinks a little while pressed.
#include "platform/Behaviour.h"

class PressScale : public eng::Behaviour {
    BAIZE_BEHAVIOUR(PressScale)
  public:
    static constexpr float kPressed = 0.92f;

    void onPointerDown() override;
    void onPointerUp() override;
    /// A button hidden while held (its panel closed) comes back at full size.
    void onDisable() override;
};
