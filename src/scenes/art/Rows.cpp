#include "scenes/art/Rows.h"

#include "platform/Workers.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace art {

namespace {
/// Below this many pixels a thread costs more than it saves.
constexpr long kPixelsPerWorker = 32 * 1024;
constexpr unsigned kMaxWorkers = 8;
} // namespace

void forEachRow(int y0, int y1, int pixelsPerRow, const std::function<void(int)>& row) {
    const long pixels = long(std::max(0, y1 - y0)) * std::max(1, pixelsPerRow);
    const unsigned cores = std::clamp(eng::workerThreads(), 1u, kMaxWorkers);
    const unsigned workers = unsigned(std::clamp(pixels / kPixelsPerWorker, 1L, long(cores)));
    if (workers == 1) {
        for (int y = y0; y < y1; ++y)
            row(y);
        return;
    }
    // Interleaved rows even out pictures whose cost lies in a band (a rail, a stripe).
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (int y = y0 + int(w); y < y1; y += int(workers))
                row(y);
        });
    for (auto& t : pool)
        t.join();
}

} // namespace art
