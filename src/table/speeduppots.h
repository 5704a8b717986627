#pragma once
// On a trigger at a pocket mouth: an object ball that reaches the mouth gets one physics step
// at fifteen times its speed, so that it drops in cleanly instead of rattling in the jaws.
#include "platform/Behaviour.h"
#include "platform/Math.h"

class speeduppots : public eng::Behaviour {
    BAIZE_BEHAVIOUR(speeduppots)
  public:
    static constexpr float kKick = 15.0f;
    eng::Vec3 velocity{0}; ///< with which the last ball entered

    void onTriggerEnter(const eng::Contact& contact) override;
    void onTriggerStay(const eng::Contact& contact) override;
    void onTriggerExit(const eng::Contact& contact) override;
};
