#pragma once
// Registers the game's scenes and automation commands with the engine.
namespace eng {
class Automation;
class Engine;
} // namespace eng

struct GameOptions {
    int startLevel = -1; ///< --level N: start on that level (-1: the start scene)
    bool autoplay = false;
};

void registerGame(eng::Engine& engine, const GameOptions& options);
void registerGameCommands(eng::Automation& automation);
/// Loads the first scene: the start scene, or level N when asked.
void startGame(eng::Engine& engine, const GameOptions& options);
