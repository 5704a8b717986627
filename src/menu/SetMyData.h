#pragma once
// Opens the opponent-search screen with the player's own name and picture.
#include "platform/Behaviour.h"

namespace eng {
class SceneObject;
}

class SetMyData : public eng::Behaviour {
    BAIZE_BEHAVIOUR(SetMyData)
  public:
    SetMyData();

    eng::Ref<eng::SceneObject> avatar;         ///< with an image
    eng::Ref<eng::SceneObject> name;           ///< with a text
    eng::Ref<eng::SceneObject> controlAvatars; ///< carries the ControlAvatars
    eng::Ref<eng::SceneObject> backButton;

    void MatchPlayer();
    void setBackButton(bool active);
};
