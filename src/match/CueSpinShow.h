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
    eng::SceneObject* bigCueSpin = nullptr; ///< the large picture, "cueSpinBallBig"
    eng::SceneObject* blackRect = nullptr;  ///< the dark background behind it
    eng::Animator* anim = nullptr;          ///< the large picture's animator
    eng::Animator* anim2 = nullptr;         ///< the background's animator
    CueController* cueControllerScript = nullptr;

    void onStart() override;
    void onPointerDown() override;
};
