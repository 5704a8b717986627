#include "match/SpinController.h"

#include "match/CueController.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Physics.h"

SpinController::SpinController() {
    addOperation("resetPositions", [this](const std::string&) { resetPositions(); });
    addOperation("hideController", [this](const std::string&) { hideController(); });
}

CueController* SpinController::shotController() {
    if (!cueControllerScript)
        if (auto* white = object().scene().find("WhiteBall"))
            cueControllerScript = white->get<CueController>();
    return cueControllerScript;
}

void SpinController::resetPositions() {
    if (circle1) circle1->setLocalPosition(localPosInit);
    if (circle2) circle2->setLocalPosition(initialPosStart);
    if (auto* cc = shotController()) cc->trickShotAdd = eng::Vec3(0);
}

void SpinController::hideController() {
    CueController* cc = shotController();
    if (!cc || !cc->spinShowed) return;
    firstTouchDone = mouseDown = false;
    cc->spinShowed = false;
    if (anim) anim->play("CueSpinFadeOut");
    if (anim2) anim2->play("ChangeAlphaBackwards");
    if (rectCollider) rectCollider->setEnabled(false);
}
