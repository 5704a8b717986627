#include "platform/Behaviour.h"

#include "platform/Engine.h"

namespace eng {

Behaviour::Behaviour() = default;

Behaviour::~Behaviour() {
    if (Engine::exists()) Engine::get().forget(this);
}

void Behaviour::addOperation(const std::string& name, Operation op) {
    ops_[name] = std::move(op);
}

bool Behaviour::callOperation(const std::string& name, const std::string& arg) {
    auto it = ops_.find(name);
    if (it == ops_.end()) return false;
    // A copy: the operation may replace itself or destroy the scene it lives in.
    Operation op = it->second;
    op(arg);
    return true;
}

void Behaviour::callLater(const std::string& name, float delay) {
    Engine& e = Engine::get();
    e.schedule(this, name, e.clock().now + double(delay));
}

void Behaviour::cancelCalls() {
    Engine::get().cancel(this);
}

bool Behaviour::hasPendingCall(const std::string& name) const {
    return Engine::get().pending(this, name);
}

void Behaviour::start(Sequence seq) {
    Engine::get().addSequence(this, std::move(seq));
}

void Behaviour::stopSequences() {
    Engine::get().stopSequences(this);
}

void Behaviour::onLiveChanged(bool live) {
    if (live)
        onEnable();
    else
        onDisable();
}

} // namespace eng
