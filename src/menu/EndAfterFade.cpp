#include "menu/EndAfterFade.h"

#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"

void EndAfterFade::onFrame() {
    const auto* animator = object().get<eng::Animator>();
    if (!animator || !animator->playing()) object().setActive(false);
}
