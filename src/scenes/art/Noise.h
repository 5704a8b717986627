#pragma once
// Deterministic noise for cloth grain, wood grain and the like: the same picture every run.
#include "platform/Math.h"

#include <cstdint>

namespace art {

/// A value in [0, 1) for a lattice point.
float latticeNoise(int x, int y, uint32_t seed);
/// Smoothly interpolated lattice noise in [0, 1).
float valueNoise(eng::Vec2 p, uint32_t seed);
/// Sum of `octaves` layers of value noise, each twice as fine and half as strong; [0, 1).
float fbm(eng::Vec2 p, int octaves, uint32_t seed);

} // namespace art
