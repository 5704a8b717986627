#pragma once
// On the level-fail panel: opening it asks for its placement.
#include "ads/AdsScript.h"

class showadsOnLevelfail : public eng::Behaviour {
    BAIZE_BEHAVIOUR(showadsOnLevelfail)
  public:
    void onEnable() override { AdsScript::ShowAdOnLevelFail(); }
};
