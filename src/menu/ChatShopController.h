#pragma once
// A chat pack of the shop: its name, price and phrases; owned packs cannot be pressed.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

#include <vector>

namespace eng {
class SceneObject;
}

class ChatShopController : public eng::Behaviour {
    BAIZE_BEHAVIOUR(ChatShopController)
  public:
    eng::Ref<eng::SceneObject> priceText, chatName, button, buttonText;
    int price = 0;
    int index = 0;
    /// At least six, each with a text as its first child.
    std::vector<eng::Ref<eng::SceneObject>> bubbles;

    /// Fills the item with pack `i` of the fixed chat tables.
    void fillData(int i);
};
