#include "scenes/Game.h"

#include "platform/Automation.h"
#include "platform/Engine.h"

void registerGame(eng::Engine&, const GameOptions&) {}
void registerGameCommands(eng::Automation&) {}
void startGame(eng::Engine&, const GameOptions&) {}
