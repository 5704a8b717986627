#pragma once
// What the program says about itself: its usage, the help and the version.
#include <string>

/// The usage lines.
std::string usageText();
/// The usage, the table of flags and settings laid out for a terminal, and the version.
std::string helpText();
/// "baize" and the version.
std::string versionText();
