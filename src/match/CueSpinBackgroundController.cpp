/*
 * Passes the end of a press on to the spin control to close it, and switches the box collider that
 * catches such presses, by name or by direct call; onStart looks the collider up, and both
 * switches skip a null one.
 */
#include "match/CueSpinBackgroundController.h"

#include "match/SpinController.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"

CueSpinBackgroundController::CueSpinBackgroundController() {
    addOperation("enableCollider", [this](const std::string&) { enableCollider(); });
    addOperation("disableCollider", [this](const std::string&) { disableCollider(); });
}

void CueSpinBackgroundController::onStart() {
    coll = object().get<eng::BoxCollider>();
}

void CueSpinBackgroundController::onPointerUp() {
    if (spinController) spinController->hideController();
}

void CueSpinBackgroundController::enableCollider() {
    if (coll) coll->setEnabled(true);
}

void CueSpinBackgroundController::disableCollider() {
    if (coll) coll->setEnabled(false);
}
