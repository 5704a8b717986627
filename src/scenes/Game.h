#pragma once
// Registers the game's scenes and automation commands with the engine.
namespace eng {
class Automation;
class Engine;
} // namespace eng

struct GameOptions {
    int startLevel = -1; ///< --level N: start on that level (-1: the start scene)
    bool autoplay = false;
    float autoplaySkill = 1;    ///< --autoplay-skill S: 1 plays exactly, lower misses more
    bool showFrameRate = false; ///< --show-fps: the match shows its frame-rate label
};

/// Reads the level data (throws LevelDataError) and registers every scene.
void registerGame(eng::Engine& engine, const GameOptions& options);
void registerGameCommands(eng::Automation& automation);
/// Loads the first scene: the menu, or level N when asked.
void startGame(eng::Engine& engine, const GameOptions& options);
/// Sets up level N as its level button does and loads "GameScene": lives from the level
/// table, and the tutorial marked as played if it was not.
void startLevel(eng::Engine& engine, int level);
