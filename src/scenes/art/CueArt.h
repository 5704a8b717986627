#pragma once
// The cues of the shop, lying horizontally with the butt on the left and the tip on the
// right edge, and their shadow.
#include "platform/render/Image.h"

namespace art {

constexpr int kCueLooks = 10;
constexpr int kCueTextureWidth = 1024, kCueTextureHeight = 40;
constexpr int kCueShadowHeight = 64;

/// Cue `look` (0 to kCueLooks - 1; others wrap round): maple shaft, ferrule and chalked tip,
/// with a butt of its own: plain house cue, ebony, rosewood, royal blue, emerald, crimson,
/// tiger, gold, flame and arctic.
eng::Image paintCue(int look, float scale);
/// A soft dark blur of the cue's outline, as wide as the cue picture.
eng::Image paintCueShadow(float scale);

} // namespace art
