#pragma once
// The win or lose message at the end of a match: it can swap its picture, and the end of its
// animation leaves for the menu.
#include "platform/Behaviour.h"

#include <string>

class YouWinMessageChangeSprite : public eng::Behaviour {
    BAIZE_BEHAVIOUR(YouWinMessageChangeSprite)
  public:
    YouWinMessageChangeSprite();

    std::string other; ///< the message's other picture

    void changeSprite();
    /// Offline only: back to the menu with the match state reset.
    void loadWinnerScene();
};
