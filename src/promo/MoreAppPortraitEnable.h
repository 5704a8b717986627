#pragma once
// Turns the screen upright while its more-apps panel is open, and back when it closes.
#include "platform/Behaviour.h"
#include "platform/Device.h"

class MoreAppPortraitEnable : public eng::Behaviour {
    BAIZE_BEHAVIOUR(MoreAppPortraitEnable)
  public:
    void onEnable() override;
    void onDisable() override;

  private:
    eng::ScreenOrientation before_ = eng::ScreenOrientation::LandscapeLeft;
};
