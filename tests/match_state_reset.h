#pragma once
// Between tests: the match state, the shared level flags and the ball body's static flag go
// back to how they are when the program starts.
void resetMatchState();
