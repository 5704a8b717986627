#pragma once
// The menu's own picture: a racked triangle of the fifteen balls in a wooden frame.
#include "platform/render/Image.h"

namespace art {

constexpr int kRackWidth = 560, kRackHeight = 500;

/// Balls 1 to 15 racked five rows deep, apex at the bottom, lit from the top left.
eng::Image paintRack(float scale);

} // namespace art
