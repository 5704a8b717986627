#pragma once
// The body of every ball on the table. Only what the shot judge uses so far; the rest of the
// ball body lands with the table work.
#include "platform/Behaviour.h"

class LockZPosition : public eng::Behaviour {
    BAIZE_BEHAVIOUR(LockZPosition)
  public:
    /// The cue ball dropped into a pocket; the turn hand-over grants ball in hand and clears it.
    static inline bool isStiger = false;
    /// The ball is in play on the table.
    bool ballActive = true;
};
