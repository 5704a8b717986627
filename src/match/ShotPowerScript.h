#pragma once
// The power control: a cue picture pulled down its slot beside the table. The pull draws the
// table cue back and lightens the indicator; the release hands the power to the shot controller.
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace eng {
class Animator;
class SceneObject;
} // namespace eng

class CueController;
class GameManager;

class ShotPowerScript : public eng::Behaviour {
    BAIZE_BEHAVIOUR(ShotPowerScript)
  public:
    ShotPowerScript();
    ~ShotPowerScript() override;

    /// Seconds after a release until the control is let go of.
    static constexpr float kDeactivateDelay = 0.5f;
    /// The power of a full pull.
    static constexpr int kMaxSteps = 50;

    CueController* cueScript = nullptr;             ///< found through "WhiteBall"
    eng::SceneObject* shotColorIndicator = nullptr; ///< sprite whose grey shows the power
    eng::Color initColor;                           ///< the indicator's colour at rest
    eng::SceneObject* posEnd = nullptr;             ///< the picture's place at full power
    bool mouseDown = false;                         ///< the control is held
    eng::SceneObject* moveTo = nullptr;
    eng::SceneObject* cue = nullptr;           ///< the cue picture in the slot
    eng::SceneObject* cueMain = nullptr;       ///< the cue on the table
    eng::SceneObject* cueMainMoveTo = nullptr; ///< the table cue draws back towards it
    eng::Vec3 initialPos{0};                   ///< the cue picture's rest position
    float initYPos = 0;                        ///< the finger's world y at the press
    eng::SceneObject* mainObject = nullptr;    ///< the panel holding the control
    eng::Animator* anim = nullptr;             ///< states "MakeVisible" and "ShotPowerAnimation"
    bool deactivateDone = false;               ///< released, waiting to be let go of
    eng::Vec3 initMainCuePos{0};               ///< the table cue's position at the press
    eng::Vec3 initMainCouPositionDetector{0};  ///< cueMainMoveTo's position at the press
    GameManager* gameManager = nullptr;

    /// The power control of the running scene.
    static inline ShotPowerScript* instance = nullptr;

    void onStart() override;
    void onFrame() override;
    void onPointerDown() override;
    void onPointerUp() override;

    /// Puts a held control back at rest without shooting.
    void resetCue();
    /// Lets go of the control after a release.
    void deactivate();
    /// Greys the indicator by the length of the pull.
    void setIndicatorColor();

  private:
    void pull();
    void release();
    void putBackAtRest();
    float fingerY() const;
};
