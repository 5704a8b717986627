#pragma once
// Match screen pictures around the table: the turn clocks, lives and the message bubble.
#include "platform/render/Image.h"

namespace art {

/// The turn clock's ring, white to grey so that it can be tinted, drawn with a radial fill
/// from the top.
eng::Image paintClockRing(float scale);
/// What the ring runs over: a dark track around a dark disc.
eng::Image paintClockBack(float scale);
/// A glossy red heart for the lives.
eng::Image paintHeart(float scale);
/// The room behind the table: deep teal light falling off to near black at the edges, with
/// a faint texture so large areas do not band. Stretch it over the whole view.
eng::Image paintBackdrop(float scale);
/// A cream speech bubble with its tail at the lower left; text goes in its upper 80 %.
eng::Image paintBubble(float scale);

} // namespace art
