/*
 * Turns the standard library's core count, which is zero when unknown, into a usable thread count.
 */
#include "platform/Workers.h"

#include <algorithm>
#include <thread>

namespace eng {

unsigned workerThreads() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

} // namespace eng
