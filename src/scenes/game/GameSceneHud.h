#pragma once
// The parts of the match screen's overlay, each built by its own file and called by buildHud.
struct GameSceneParts;

/// The pause, level-complete and level-failed panels and the other-game panel
/// (GameScenePanels.cpp).
void buildPanels(GameSceneParts& parts);
/// What the overlay puts into the world: the camera's fit, the backdrop, the fine-aim roller,
/// the ghost ring's size and the upright ball-in-hand sign (GameSceneWorldHud.cpp).
void buildWorldHud(GameSceneParts& parts);
/// A shadow under every ball, the cue ball's and those the ball set-up makes
/// (GameSceneShadows.cpp).
void addBallShadows(GameSceneParts& parts);
/// The tutorial table's two hints and the behaviour that steps through them
/// (GameSceneTutorial.cpp).
void buildTutorialHints(GameSceneParts& parts);
