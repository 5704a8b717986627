#pragma once
// Player pictures for the opponent search and the winner screen: a head and shoulders over a
// coloured disc, each number its own colours (256x256, drawn about 120 reference pixels wide).
#include "platform/render/Image.h"

namespace art {

constexpr int kAvatars = 12;

eng::Image paintAvatar(int n, float scale);

} // namespace art
