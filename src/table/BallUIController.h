#pragma once
// One icon of the potted-balls display: plays its removal and, when that has run, has the
// display close the gap it leaves. Each icon passes its own index, so two pots within one
// removal both close their gaps.
#include "platform/Behaviour.h"
#include "platform/Sequence.h"

class PotedBallsGUIController;

class BallUIController : public eng::Behaviour {
    BAIZE_BEHAVIOUR(BallUIController)
  public:
    BallUIController();

    static constexpr const char* kRemoveState = "PotedBallsGUIAnimation";

    eng::Ref<PotedBallsGUIController> controller;
    int index = 0; ///< this icon's index in the display

    /// Plays the removal, then moves the others in.
    void remove();
    void moveOthersAfterPot();

  private:
    eng::Sequence removal();
};
