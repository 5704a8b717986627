// place: test set-ups on the table.
#include "platform/Automation.h"
#include "scenes/GameCommands.h"

void registerTableCommands(eng::Automation&) {}
