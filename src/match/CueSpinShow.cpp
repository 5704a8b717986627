/*
 * Opens the spin picture on a press by starting two animations and enabling two colliders, using
 * animators fetched in onStart, with a missing object or animator simply skipped.
 */
#include "match/CueSpinShow.h"

#include "match/CueController.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Physics.h"

namespace {

void enableCollider(eng::SceneObject* obj) {
    if (obj)
        if (auto* box = obj->get<eng::BoxCollider>()) box->setEnabled(true);
}

} // namespace

void CueSpinShow::onStart() {
    if (bigCueSpin) anim = bigCueSpin->get<eng::Animator>();
    if (blackRect) anim2 = blackRect->get<eng::Animator>();
}

void CueSpinShow::onPointerDown() {
    CueController* cc = cueControllerScript;
    // Spin can be set only by the side that has the turn and only before the strike.
    if (!cc || !cc->isServer || cc->shotMyTurnDone) return;
    cc->spinShowed = true;
    if (anim) anim->play("CueSpinFade");
    if (anim2) anim2->play("ChangeAlpha");
    // Open, the picture takes the drag and the background the presses around it.
    enableCollider(bigCueSpin);
    enableCollider(blackRect);
}
