#pragma once
// On the level-complete-or-pause panel: opening it asks for its placement.
#include "ads/AdsScript.h"

class showadsOnLevelcompleteOrPause : public eng::Behaviour {
    BAIZE_BEHAVIOUR(showadsOnLevelcompleteOrPause)
  public:
    void onEnable() override { AdsScript::ShowAdOnLevelCompleteOrPause(); }
};
