#pragma once
// The small spin icon beside the table: a press opens the large spin picture.
#include "platform/Behaviour.h"

namespace eng {
class Animator;
class SceneObject;
} // namespace eng

class CueController;

class CueSpinShow : public eng::Behaviour {
    BAIZE_BEHAVIOUR(CueSpinShow)
  public:
    eng::Ref<eng::SceneObject> bigCueSpin; ///< the large picture, "cueSpinBallBig"
    eng::Ref<eng::SceneObject> blackRect;  ///< the dark background behind it
    eng::Ref<eng::Animator> anim;          ///< the large picture's animator
    eng::Animator* anim2 = nullptr;        ///< the background's animator
    eng::Ref<CueController> cueControllerScript;

    void onStart() override;
    void onPointerDown() override;
};
