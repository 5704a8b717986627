#pragma once
// The picture a promoted app shows until (or unless) its icon arrives.
#include "platform/render/Image.h"

namespace art {

/// A teal rounded square with a cue ball in it (128x128).
eng::Image paintAppPlaceholder(float scale);

} // namespace art
