#pragma once
// On a trigger volume: an object of the hidden layer that enters is switched off a second
// later. The game scene puts the cue ball on that layer and the volume under the table's bed,
// so a cue ball that has dropped through a pocket never lingers there while the player aims.
// One that has left the volume by then (put back on the table for ball in hand) stays on.
#include "platform/Behaviour.h"
#include "platform/Sequence.h"

namespace eng {
class SceneObject;
}

class ballhide : public eng::Behaviour {
    BAIZE_BEHAVIOUR(ballhide)
  public:
    static constexpr int kHiddenLayer = 10;
    void onTriggerEnter(const eng::Contact& contact) override;

  private:
    eng::Sequence hideLater(eng::SceneObject* target);
    /// Still within the volume: a ball moved out while it was switched off sends no exit.
    bool holds(const eng::SceneObject& target) const;
};
