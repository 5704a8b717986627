#pragma once
// The message that tells the player their group: it can switch to its other picture.
#include "platform/Behaviour.h"

#include <string>

class ChangeBallsMessageText : public eng::Behaviour {
    BAIZE_BEHAVIOUR(ChangeBallsMessageText)
  public:
    ChangeBallsMessageText();

    std::string other; ///< the alternative picture

    void changeSprite();
};
