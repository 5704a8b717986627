#pragma once
// Colour arithmetic for the painters. Colours are straight (not premultiplied) RGBA.
#include "platform/Math.h"

#include <cstdint>

namespace art {

/// 0xRRGGBB, as colours are usually written.
eng::Color hex(uint32_t rgb, float alpha = 1);
eng::Color mix(const eng::Color& a, const eng::Color& b, float t);
/// Brightness: the colour channels times k, alpha kept.
eng::Color shade(const eng::Color& c, float k);
eng::Color withAlpha(const eng::Color& c, float alpha);
/// Rec. 601 luma of the colour channels.
float luma(const eng::Color& c);

} // namespace art
