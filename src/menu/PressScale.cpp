#include "menu/PressScale.h"

#include "platform/SceneObject.h"

void PressScale::onPointerDown() {
    object().setLocalScale({kPressed, kPressed, 1});
}

void PressScale::onPointerUp() {
    object().setLocalScale(eng::Vec3(1));
}

void PressScale::onDisable() {
    // Also called while the scene is torn down, when the object is going.
    if (!object().destroyed()) object().setLocalScale(eng::Vec3(1));
}
