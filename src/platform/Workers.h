#pragma once
// How many threads a job split across the cores may use.

namespace eng {

/// The machine's cores, at least 1; exactly 1 in the browser build, which has no threads
/// (a page gets shared memory only when it is served cross-origin isolated).
unsigned workerThreads();

} // namespace eng
