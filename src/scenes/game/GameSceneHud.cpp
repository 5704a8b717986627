#include "scenes/game/GameSceneParts.h"

void buildHud(GameSceneParts&) {}
