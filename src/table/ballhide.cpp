#include "table/ballhide.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"

void ballhide::onTriggerEnter(const eng::Contact& contact) {
    if (contact.otherObject) start(hideLater(contact.otherObject));
}

bool ballhide::holds(const eng::SceneObject& target) const {
    const auto* volume = object().get<eng::Collider>();
    return !volume || volume->boundsContain(target.position());
}

eng::Sequence ballhide::hideLater(eng::SceneObject* target) {
    co_await eng::seconds(1.0);
    if (target->destroyed() || target->layer() != kHiddenLayer || !holds(*target)) co_return;
    eng::logInfo(std::string("ballname") + target->name());
    target->setActive(false);
}
