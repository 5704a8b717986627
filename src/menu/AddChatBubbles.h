#pragma once
// Builds the list of chat packs: one item per pack, made from a template under a parent.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

#include <functional>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

class AddChatBubbles : public eng::Behaviour {
    BAIZE_BEHAVIOUR(AddChatBubbles)
  public:
    /// Makes one pack item carrying a ChatShopController.
    std::function<eng::SceneObject&(eng::Scene&)> itemTemplate;
    eng::Ref<eng::SceneObject> listParent;

    void onStart() override;
};
