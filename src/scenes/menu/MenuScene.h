#pragma once
// The menu scene "Menu": main panel, level selection, cue shop, settings and the loading
// screen into the match.
namespace eng {
class Engine;
}
struct LevelData;

/// `levels` must outlive the engine's use of the scene.
void registerMenuScene(eng::Engine& engine, const LevelData& levels);
