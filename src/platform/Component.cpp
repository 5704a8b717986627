#include "platform/Component.h"

#include "platform/SceneObject.h"

namespace eng {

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
