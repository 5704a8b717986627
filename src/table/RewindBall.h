#pragma once
// Marks a ball the scene may rewind; it has no state and does nothing itself.
#include "platform/Behaviour.h"

class RewindBall : public eng::Behaviour {
    BAIZE_BEHAVIOUR(RewindBall)
};
