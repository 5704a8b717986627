#pragma once
// A buy control of an item that nothing sells: its action does nothing.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class SceneObject;
}

class BuyItemControl : public eng::Behaviour {
    BAIZE_BEHAVIOUR(BuyItemControl)
  public:
    BuyItemControl();
    int index = 1;
    eng::Ref<eng::SceneObject> priceText;

    /// Sells nothing: the game has no such item to pay for.
    void buyItem() {}
};
