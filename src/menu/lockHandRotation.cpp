#include "menu/lockHandRotation.h"

#include "platform/SceneObject.h"

void lockHandRotation::onFrame() {
    object().setRotation(eng::Quat(1, 0, 0, 0));
}
