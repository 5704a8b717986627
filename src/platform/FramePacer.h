#pragma once
// Paces the window loop to the display's refresh rate whether or not the swap waits for it,
// and lets a still screen sleep: after a run of frames that changed nothing the loop waits for
// an event or the engine's next scheduled change instead of running every frame, then runs
// the game frames it skipped, cheaply, before it looks at the screen again.
#include <functional>

namespace eng {

class FramePacer {
  public:
    /// Monotonic seconds.
    using Now = std::function<double()>;
    /// Sleeps up to `seconds`; with `wakeOnEvent` an event ends it early. True when an event
    /// is waiting.
    using Sleep = std::function<bool(double seconds, bool wakeOnEvent)>;

    static constexpr double kDefaultRate = 60;
    /// Game seconds one frame may cover at most: a stall does not become a jump.
    static constexpr double kMaxFrame = 0.1;
    /// Still time before the loop stops running every frame.
    static constexpr double kStillBeforeIdle = 0.1;
    /// Longest idle sleep: behaviours that change the screen by the clock (a slow turn clock)
    /// are still looked at a few times a second.
    static constexpr double kMaxIdleWait = 0.25;

    /// Game frames to run before the screen is looked at: `frames` of `seconds` each.
    struct Step {
        int frames = 1;
        double seconds = 0;
    };

    FramePacer(Now now, Sleep sleep, double refreshRate = kDefaultRate);

    /// Frames per second; an unknown (zero or negative) rate counts as 60.
    void setRefreshRate(double hz);
    double period() const { return period_; }

    /// Starts a frame. Game time moves in whole periods, so the jitter of sleeps and swaps does
    /// not show in it; what is left over is carried to the next frame, so game time keeps up
    /// with real time. Usually one frame of one period (more when the loop fell behind, up to
    /// kMaxFrame); after an idle sleep, every period slept as a frame of its own.
    Step beginFrame();
    /// Ends a frame: `drew` when it showed a new picture, `quiet` when the engine has nothing
    /// that changes every frame (no tween, no per-frame wait, no held pointer),
    /// `untilChange` the real seconds from this frame's start to its next timer or timed wait.
    /// Sleeps what is left of
    /// the frame, or while idle until an event or that change.
    void endFrame(bool drew, bool quiet, double untilChange);
    /// The last frames changed nothing: the loop sleeps until something may.
    bool idle() const;

  private:
    Now now_;
    Sleep sleep_;
    double period_ = 1 / kDefaultRate;
    double lastStart_ = 0, deadline_ = 0;
    double owed_ = 0;              ///< real time not yet handed to the game
    double allowance_ = kMaxFrame; ///< longest time the next frame accepts
    bool slept_ = false;           ///< the last sleep was an idle one
    int stillFrames_ = 0;
    bool started_ = false;
};

} // namespace eng
