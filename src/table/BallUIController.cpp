#include "table/BallUIController.h"

#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"
#include "table/PotedBallsGUIController.h"

BallUIController::BallUIController() {
    addOperation("moveOthersAfterPot", [this](const std::string&) { moveOthersAfterPot(); });
}

void BallUIController::remove() {
    start(removal());
}

eng::Sequence BallUIController::removal() {
    auto* anim = object().get<eng::Animator>();
    if (anim) {
        anim->play(kRemoveState);
        co_await eng::until([anim] { return !anim->playing(); });
    }
    moveOthersAfterPot();
}

void BallUIController::moveOthersAfterPot() {
    if (controller) controller->moveOtherBalls(index);
}
