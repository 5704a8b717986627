/*
 * Joins a fixed prefix to a number, so a table's felt and rails share one suffix.
 */
#include "scenes/art/ArtNames.h"

namespace art {

namespace {
std::string tableKey(int table) {
    // The tutorial's -1 becomes a word: "felt/tutorial", not "felt/-1".
    return table == kTutorialTable ? "tutorial" : std::to_string(table);
}
} // namespace

std::string ballTexture(int n) {
    return "ball/" + std::to_string(n);
}
std::string feltTexture(int table) {
    return "felt/" + tableKey(table);
}
std::string railsTexture(int table) {
    return "rails/" + tableKey(table);
}
std::string cueTexture(int look) {
    return "cue/" + std::to_string(look);
}
std::string avatarTexture(int n) {
    return "avatar/" + std::to_string(n);
}

} // namespace art
