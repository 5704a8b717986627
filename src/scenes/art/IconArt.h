#pragma once
// Icons for the round buttons and labels: white glyphs with a soft shadow (pause, sound on and
// off, home, restart, next, lock, back, gear, cart, power, grid, hand), and the coloured coin
// and star.
#include "platform/render/Image.h"

namespace art {

enum class Icon {
    Pause,
    SoundOn,
    SoundOff,
    Home,
    Restart,
    Next,
    Lock,
    Coin,
    Star,
    Back,
    Gear,
    Cart,
    Power,
    Grid,
    Hand
};
constexpr int kIconSize = 128;

eng::Image paintIcon(Icon icon, float scale);

} // namespace art
