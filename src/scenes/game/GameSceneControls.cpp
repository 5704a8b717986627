#include "scenes/game/GameSceneParts.h"

void buildControls(GameSceneParts&) {}
