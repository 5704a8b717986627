#pragma once
// The main thread's side of the HTTP client, shared by the desktop's and the browser's: the
// callbacks waiting for their answers, and the rule that an answer comes back in poll() of a
// frame after the one that asked, never sooner.
#include "platform/net/Http.h"

#include <map>
#include <vector>

namespace eng {

class HttpAnswers {
  public:
    struct Finished {
        int id;
        HttpResult result;
    };

    /// A new request's id; `done` runs in a later poll() once its answer has arrived.
    int add(Http::Callback done);
    void cancel(int id);
    /// The answer of request `f.id` is ready (ignored when the request was cancelled).
    void arrive(Finished f);
    /// Runs the callbacks of the answers due.
    void poll();
    /// Requests whose callbacks have not run yet.
    int pending() const { return int(waiting_.size()); }
    bool waiting(int id) const { return waiting_.count(id) > 0; }
    /// Arrived answers whose callbacks are still to run.
    size_t ready() const;

  private:
    struct Waiting {
        Http::Callback done;
        long long issued; ///< polls run before the request was made
    };
    std::map<int, Waiting> waiting_;
    std::vector<Finished> arrived_;
    int nextId_ = 1;
    long long polls_ = 0;
};

} // namespace eng
