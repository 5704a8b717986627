#pragma once
// Painting a large picture row by row on every core: the painters are pure functions of the
// pixel, and each row belongs to one worker, so the start-up's pictures are ready sooner.
#include <functional>

namespace art {

/// Calls `row(y)` for every y in [y0, y1), spread over the machine's cores when there is
/// enough work (`pixelsPerRow` wide); returns once every row is done.
void forEachRow(int y0, int y1, int pixelsPerRow, const std::function<void(int)>& row);

} // namespace art
