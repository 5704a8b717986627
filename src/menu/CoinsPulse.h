#pragma once
// Makes a balance on show jump and settle whenever its figure changes.
#include "platform/Behaviour.h"

#include <string>

class CoinsPulse : public eng::Behaviour {
    BAIZE_BEHAVIOUR(CoinsPulse)
  public:
    static constexpr float kGrowth = 0.35f, kSeconds = 0.4f;

    void onStart() override;
    void onFrame() override;

  private:
    std::string shown_;
    float left_ = 0; ///< seconds of the pulse still to run
};
