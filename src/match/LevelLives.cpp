#include "match/LevelLives.h"

#include "platform/Log.h"

#include <string>

int startingLives(const std::vector<int>& table, int level, int fallback) {
    if (level >= 0 && size_t(level) < table.size()) return table[size_t(level)];
    eng::logError("No lives entry for level " + std::to_string(level) + ", starting with " +
                  std::to_string(fallback));
    return fallback;
}
