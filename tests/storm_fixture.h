#pragma once
// The input storm: the whole game on a headless engine of its own, given random presses,
// drags and releases anywhere, taps on whichever controls are on show and back keys, frame
// after frame from a seed. When the game quits (the exit screens' way out) it is started
// again on the same store, as a player would. Afterwards a script must still win level 1, and
// the store must hold only values the game writes.
#include "platform/Automation.h"
#include "platform/Engine.h"
#include "scenes/Game.h"

#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

class InputStorm {
  public:
    struct Start {
        unsigned seed = 1;
        /// The start flow leads to the ad test scenes, as with --ads-test.
        bool adsTest = false;
        /// The store is a player's who is past the tutorial with four levels won and coins to
        /// spend; otherwise it is a first run's.
        bool played = false;
    };
    InputStorm(std::filesystem::path dir, const Start& start);
    ~InputStorm();

    /// `frames` frames of random input.
    void run(int frames);
    /// Starts level 1 with the level command and plays it with aim and shoot lines, each shot
    /// the autoplayer's choice for where the balls lie; returns what went wrong, or "".
    std::string winLevelOne();
    /// What is wrong with the stored preferences (a key or a value the game never writes),
    /// or "".
    std::string prefsProblem() const;

    /// Scenes and screens that were on show at some frame of the storm.
    std::set<std::string> seen;
    int restarts = 0;

    /// The screens a storm can reach, by the names of their objects.
    static const std::set<std::string>& screens();

  private:
    void boot();
    void act();
    void note();
    bool frame();
    eng::SceneObject* randomControl();

    std::filesystem::path dir_;
    std::mt19937 random_;
    GameOptions options_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Automation> automation_;
    bool held_ = false;
    eng::Vec2 at_{0};
};
