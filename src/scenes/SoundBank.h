#pragma once
// The game's sound clips, synthesised at start-up: no recorded audio ships with the game.
#include "platform/audio/Audio.h"

#include <string>
#include <vector>

class SoundBank {
  public:
    /// Every clip the bank makes: "ballClick", "pocketDrop", "cushionThud", "trayRoll" (made
    /// to loop), "clockTick", "button", "cueStrike".
    static const std::vector<std::string>& names();
    /// Synthesises one clip; empty for a name the bank does not know.
    static eng::AudioClip make(const std::string& name);
    /// Synthesises every clip into the audio output under its name.
    static void install(eng::AudioSystem& audio);
};
