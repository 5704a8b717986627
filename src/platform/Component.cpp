#include "platform/Component.h"

#include "platform/SceneObject.h"

namespace eng {

const LifeToken& lifeOf(const Component& component) {
    // Not yet attached: nothing to point at.
    static const LifeToken none;
    return component.object_ ? lifeOf(*component.object_) : none;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshLive();
}

void Component::refreshLive() {
    const bool live = enabled_ && object_ && object_->activeInHierarchy();
    if (live == live_) return;
    live_ = live;
    onLiveChanged(live);
}

} // namespace eng
