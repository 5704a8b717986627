#pragma once
// The interstitial frequency state, kept for the whole run of the game.
struct JSONGlobalVariable {
    static inline bool intrToggle = false;
    static inline int adCounter = 0;
    /// 1 "ON", 2 "ON-OFF", 3 "ON-OFF-OFF", 4 "ON-ON-OFF"; 0 until a pattern is read.
    static inline int adStatus = 0;
};
