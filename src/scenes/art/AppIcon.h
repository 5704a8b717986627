#pragma once
// The program's icon for the desktop's launcher: a corner of the table with the black ball
// and the cue ball, painted at any size (the build writes it at 64, 128 and 256 pixels).
#include "platform/render/Image.h"

namespace art {

eng::Image paintAppIcon(int size);

} // namespace art
