#include "table/ballhide.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

void ballhide::onTriggerEnter(const eng::Contact& contact) {
    if (!contact.otherObject) return;
    inside_.insert(contact.otherObject);
    start(hideLater(contact.otherObject));
}

void ballhide::onTriggerExit(const eng::Contact& contact) {
    inside_.erase(contact.otherObject);
}

eng::Sequence ballhide::hideLater(eng::SceneObject* target) {
    co_await eng::seconds(1.0);
    if (!inside_.contains(target) || target->destroyed() || target->layer() != kHiddenLayer)
        co_return;
    eng::logInfo(std::string("ballname") + target->name());
    target->setActive(false);
}
