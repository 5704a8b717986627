#pragma once
// The balls: flat-coloured pictures that the renderer wraps around its lit spheres.
// Equirectangular: x is the longitude (the middle column faces the viewer when the ball is
// not turned), y the latitude from the ball's local +y pole at the top row.
#include "platform/Math.h"
#include "platform/render/Image.h"

namespace art {

constexpr int kBallTextureWidth = 256, kBallTextureHeight = 128;
/// Object balls are numbered 1 to 15; 0 is the cue ball.
constexpr int kObjectBalls = 15;

/// The ball's own colour: white for the cue ball, the colour of the solid or the stripe for
/// 1 to 15 (also the colour of the aim line to that ball).
eng::Color ballColor(int n);
/// Ball n in standard pool colours: 1–8 solids, 9–15 white with a band, each with its number
/// in a white circle facing the viewer and another on the far side. The cue ball is white
/// with small red dots on its six axes, so its turning always shows.
eng::Image paintBall(int n, float scale);
/// A soft round shadow, dark in the middle and fully transparent at its rim.
eng::Image paintBallShadow(float scale);

} // namespace art
