#pragma once
// The prize as the match screens write it: 500, 2.5k, 30M.
#include <string>

/// `prize` in decimal below 1000, else in thousands ("k") or millions ("M"), whole when it
/// divides evenly and with one decimal otherwise.
std::string prizeLabel(long long prize);
