#pragma once
// The match scene "GameScene", built from the level data.
namespace eng {
class Engine;
}
struct GameOptions;
struct LevelData;

/// `levels` must outlive the engine's use of the scene.
void registerGameScene(eng::Engine& engine, const LevelData& levels, const GameOptions& options);
