#pragma once
// The chat phrases' dialog and the player's speech bubble, shared by the winner screen and the
// match screen's chat strip.
#include "scenes/game/HudKit.h"

class WinnerControllerScript;

namespace hud {

/// A hidden phrase dialog over the middle of the screen (filled by `chat` on its first frame)
/// and a hidden bubble at `bubbleAt`, both wired into `chat`.
void buildChat(eng::Scene& scene, WinnerControllerScript& chat, const Place& bubbleAt);

} // namespace hud
