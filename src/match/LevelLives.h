#pragma once
// The lives a level starts with, from the per-level table of the level data.
#include <vector>

/// Entry `level` of `table`; a level the table does not hold is logged and gets `fallback`.
int startingLives(const std::vector<int>& table, int level, int fallback);
