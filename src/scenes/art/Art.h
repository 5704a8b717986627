#pragma once
// Puts every picture of the game into the texture registry under the names of ArtNames.h.
// Nothing is painted here: each picture is painted the first time a renderer needs it.
namespace eng {
class Textures;
}
struct LevelData;

namespace art {

/// The tables' felt and rails follow `levels` (cloth colour and size per table).
void registerArt(eng::Textures& textures, const LevelData& levels);

} // namespace art
