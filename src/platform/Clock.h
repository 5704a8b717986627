#pragma once

namespace eng {

/// Game time, frame time and time scale. The physics step is fixed at 0.02 s of game time.
struct Clock {
    static constexpr double kStep = 0.02;
    double now = 0;       ///< game time in seconds (scaled)
    double frameTime = 0; ///< game seconds of the current frame
    double timeScale = 1;
    double realTime = 0; ///< unscaled seconds since start
    long long frame = 0; ///< frames run so far
};

} // namespace eng
