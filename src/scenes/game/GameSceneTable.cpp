#include "scenes/game/GameSceneParts.h"

void buildTable(GameSceneParts&) {}
