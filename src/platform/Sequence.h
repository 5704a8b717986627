#pragma once
// Timed sequences as C++20 coroutines:
//   eng::Sequence step() { co_await eng::seconds(1.0f); co_await eng::nextFrame(); ... }
#include <coroutine>
#include <functional>

namespace eng {

/// What a suspended sequence waits for.
struct WaitCondition {
    enum class Kind { None, Seconds, NextFrame, Until } kind = Kind::None;
    double until = 0;                ///< game time to resume at (Seconds)
    std::function<bool()> predicate; ///< resume when true (Until)
    long long frame = 0;             ///< frame in which the sequence suspended
};

/// Game time and frame number of the running engine, read when a sequence suspends.
double sequenceClockNow();
long long sequenceClockFrame();

class Sequence {
  public:
    struct promise_type {
        WaitCondition wait;
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    Sequence(const Sequence&) = delete;
    ~Sequence();

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

  private:
    Handle h_;
};

/// Awaitable that records its condition in the promise; the scheduler resumes the sequence.
struct Await {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        if (cond.kind == WaitCondition::Kind::Seconds) cond.until += sequenceClockNow();
        cond.frame = sequenceClockFrame();
        h.promise().wait = std::move(cond);
    }
    void await_resume() const noexcept {}
};

/// Wait this many seconds of game time.
Await seconds(double s);
/// Wait until the next frame.
Await nextFrame();
/// Wait until the predicate holds (tested once a frame).
Await until(std::function<bool()> predicate);

} // namespace eng
