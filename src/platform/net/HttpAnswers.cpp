#include "platform/net/HttpAnswers.h"

#include <utility>

namespace eng {

int HttpAnswers::add(Http::Callback done) {
    const int id = nextId_++;
    waiting_[id] = {std::move(done), polls_};
    return id;
}

void HttpAnswers::cancel(int id) {
    waiting_.erase(id);
}

void HttpAnswers::arrive(Finished f) {
    arrived_.push_back(std::move(f));
}

void HttpAnswers::poll() {
    // Only requests made before the previous poll are due: an answer never comes back in the
    // frame that asked for it. Callbacks may start new requests, so work on a copy.
    std::vector<Finished> due, later;
    for (auto& f : arrived_) {
        auto it = waiting_.find(f.id);
        if (it == waiting_.end()) continue; // cancelled
        (it->second.issued < polls_ ? due : later).push_back(std::move(f));
    }
    arrived_ = std::move(later);
    ++polls_;
    for (auto& f : due) {
        auto it = waiting_.find(f.id);
        if (it == waiting_.end()) continue; // cancelled by an earlier callback
        Http::Callback done = std::move(it->second.done);
        waiting_.erase(it);
        if (done) done(f.result);
    }
}

size_t HttpAnswers::ready() const {
    size_t n = 0;
    for (const auto& f : arrived_)
        n += waiting_.count(f.id);
    return n;
}

} // namespace eng
