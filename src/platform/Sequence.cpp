/*
 * Manages ownership of coroutine frames and builds the awaitables that sequences suspend on; each
 * awaitable only carries a condition, which co_await stores in the promise.
 */
#include "platform/Sequence.h"

#include "platform/Log.h"

#include <exception>

namespace eng {

void Sequence::promise_type::unhandled_exception() {
    logError("a timed sequence failed");
    // An exception that leaves a sequence ends the program.
    std::terminate();
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed first, as this handle is its owner.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

Await seconds(double s) {
    Await a;
    a.cond.kind = WaitCondition::Kind::Seconds;
    a.cond.until = s; // made absolute by the scheduler
    return a;
}

Await nextFrame() {
    Await a;
    a.cond.kind = WaitCondition::Kind::NextFrame;
    return a;
}

Await until(std::function<bool()> predicate) {
    Await a;
    a.cond.kind = WaitCondition::Kind::Until;
    a.cond.predicate = std::move(predicate);
    return a;
}

} // namespace eng
