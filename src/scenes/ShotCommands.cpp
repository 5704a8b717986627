// aim, spin and shoot: a shot through the real controls.
#include "platform/Automation.h"
#include "scenes/GameCommands.h"

void registerShotCommands(eng::Automation&) {}
