#include "platform/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

FramePacer::FramePacer(Now now, Sleep sleep, double refreshRate)
    : now_(std::move(now)), sleep_(std::move(sleep)) {
    setRefreshRate(refreshRate);
}

void FramePacer::setRefreshRate(double hz) {
    period_ = 1 / (hz > 0 ? hz : kDefaultRate);
}

bool FramePacer::idle() const {
    return stillFrames_ >= int(std::ceil(kStillBeforeIdle / period_));
}

FramePacer::Step FramePacer::beginFrame() {
    const double t = now_();
    if (!started_) {
        started_ = true;
        lastStart_ = deadline_ = t;
        return {1, period_};
    }
    const double elapsed = t - lastStart_;
    lastStart_ = t;
    if (elapsed > allowance_) {
        // A stall: the time beyond the allowance is dropped, not caught up.
        owed_ = allowance_;
    } else {
        owed_ += std::max(0.0, elapsed);
    }
    allowance_ = kMaxFrame;
    const int periods = std::max(1, int(std::lround(owed_ / period_)));
    owed_ -= periods * period_;
    const bool caughtUp = std::exchange(slept_, false);
    if (caughtUp) return {periods, period_};
    return {1, periods * period_};
}

void FramePacer::endFrame(bool drew, bool quiet, double untilChange) {
    stillFrames_ = drew || !quiet ? 0 : stillFrames_ + 1;
    const double t = now_();
    // Deadlines follow each other by the period, so sleeps that end a little late do not add
    // up; a frame that started behind its deadline gets what is left of its own period.
    deadline_ += period_;
    if (deadline_ < lastStart_) deadline_ = lastStart_ + period_;
    double wakeAt = deadline_;
    const bool waitForEvent = idle();
    if (waitForEvent) {
        // The engine counts from the game time of this frame, which began at its start.
        wakeAt = std::max(wakeAt, lastStart_ + std::min(untilChange, kMaxIdleWait));
        // The frames after an idle sleep cover all of it: timers and the turn clock keep time.
        allowance_ = wakeAt - lastStart_ + kMaxFrame;
        slept_ = true;
    }
    if (wakeAt <= t) return;
    if (sleep_(wakeAt - t, waitForEvent) && waitForEvent) {
        // Input: the next frame starts at once and looks at every frame again.
        stillFrames_ = 0;
        deadline_ = now_();
    }
}

} // namespace eng
