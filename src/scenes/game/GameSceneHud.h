#pragma once
// The parts of the match screen's overlay, each built by its own file and called by buildHud.
struct GameSceneParts;

/// The pause, level-complete and level-failed panels and the other-game panel
/// (GameScenePanels.cpp).
void buildPanels(GameSceneParts& parts);
/// What the overlay puts into the world: the camera's fit and the fine-aim roller
/// (GameSceneWorldHud.cpp).
void buildWorldHud(GameSceneParts& parts);
