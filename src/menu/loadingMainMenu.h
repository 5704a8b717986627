#pragma once
// The menu's loading screen: a fade, the loading picture for a whole number of seconds from 5
// to 9, then the game scene.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class Animator;
class SceneObject;
class UiImage;
} // namespace eng

class loadingMainMenu : public eng::Behaviour {
    BAIZE_BEHAVIOUR(loadingMainMenu)
  public:
    loadingMainMenu();

    /// The running loading screen, set on its first frame.
    static inline eng::Ref<loadingMainMenu> Instance;

    eng::Ref<eng::SceneObject> LoadingScreen;
    eng::Ref<eng::Animator> LoadingScreenAnim;
    /// Fills as the wait passes (optional).
    eng::Ref<eng::UiImage> progressBar;

    void onStart() override;
    void onFrame() override;

    /// Shows the loading screen and loads "GameScene" 5 to 9 whole seconds later; once.
    void fadeAnim();
    void LoadingGamePlay();

    /// The wait drawn by fadeAnim, in seconds (0 before).
    int waitSeconds() const { return wait_; }

  private:
    eng::Sequence loadingSequence();
    int wait_ = 0;
    double startedAt_ = 0;
};
