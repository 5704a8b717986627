#pragma once
// Automation commands of the game, each group beside what it drives.
namespace eng {
class Automation;
}

/// dump, level
void registerMatchCommands(eng::Automation& automation);
/// place
void registerTableCommands(eng::Automation& automation);
/// aim, spin, shoot
void registerShotCommands(eng::Automation& automation);
