#pragma once
// Bold stroked digits for the numbers on the balls: drawn by distance, so they stay sharp at
// any size and can be laid onto a sphere point by point.
#include "platform/Math.h"

namespace art {

/// Signed distance from p to the decimal number n (0 or more) written with digits `height`
/// tall, centred on the origin, y up. Same units as p and height.
float numberDistance(int n, eng::Vec2 p, float height);
/// Width of the number as numberDistance draws it, for digits 1 tall.
float numberWidth(int n);

} // namespace art
