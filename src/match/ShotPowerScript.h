#pragma once
// The power control: a cue picture pulled down its slot. Only the reset so far; the press,
// pull and release land with the shot work.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class SceneObject;
} // namespace eng

class ShotPowerScript : public eng::Behaviour {
    BAIZE_BEHAVIOUR(ShotPowerScript)
  public:
    ShotPowerScript();

    eng::SceneObject* shotColorIndicator = nullptr; ///< sprite whose grey shows the power
    eng::Color initColor;                           ///< the indicator's colour at rest
    bool mouseDown = false;                         ///< the control is held
    eng::SceneObject* cue = nullptr;                ///< the cue picture in the slot
    eng::SceneObject* cueMain = nullptr;            ///< the cue on the table
    eng::Vec3 initialPos{0};                        ///< the cue picture's rest position
    eng::Animator* anim = nullptr; ///< states "MakeVisible" and "ShotPowerAnimation"
    eng::Vec3 initMainCuePos{0};   ///< the table cue's position when the control was pressed

    /// Puts a held control back at rest without shooting.
    void resetCue();
};
