#pragma once
// The spin control on the large cue-ball picture. Only the reset and hide operations so far;
// the press and drag handling lands with the aiming work.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class BoxCollider;
class SceneObject;
} // namespace eng

class CueController;

class SpinController : public eng::Behaviour {
    BAIZE_BEHAVIOUR(SpinController)
  public:
    SpinController();

    eng::SceneObject* circle1 = nullptr; ///< the dot on the large picture
    eng::SceneObject* circle2 = nullptr; ///< the dot on the small spin icon
    bool mouseDown = false;
    eng::Vec3 initialPosStart{0}; ///< circle2's local position at rest
    bool firstTouchDone = false;
    eng::Animator* anim = nullptr; ///< animator of "cueSpinBallBig"
    CueController* cueControllerScript = nullptr;
    eng::Animator* anim2 = nullptr; ///< animator of the dark background
    eng::BoxCollider* rectCollider = nullptr;
    eng::Vec3 localPosInit{0}; ///< circle1's local position at rest

    /// Puts both dots back at rest and clears the strike offset.
    void resetPositions();
    /// Closes the control when it is open.
    void hideController();

  private:
    CueController* shotController();
};
