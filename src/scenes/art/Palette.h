#pragma once
// The colours of the game's controls, panels and icons: deep teal with gold accents.
#include "scenes/art/Colors.h"

namespace art::palette {

inline const eng::Color kTealDeep = hex(0x0A3236), kTeal = hex(0x12605D),
                        kTealLight = hex(0x22948B);
inline const eng::Color kGoldDeep = hex(0xA8741B), kGold = hex(0xE3B548),
                        kGoldLight = hex(0xF8DE8C);
inline const eng::Color kCream = hex(0xFBF4DF), kInk = hex(0x06201F);
inline const eng::Color kRed = hex(0xC22B30), kRedDeep = hex(0x6E1217);
inline const eng::Color kIvory = hex(0xF4F1E6);

} // namespace art::palette
