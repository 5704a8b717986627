#include "menu/FillAnimator.h"

#include "platform/SceneObject.h"
#include "platform/anim/Animator.h"

void FillAnimator::onStart() {
    if (auto* animator = object().get<eng::Animator>()) animator->setTrigger("fadein");
}
