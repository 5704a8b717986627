#pragma once
// The tables: a felt picture that fills the playing area and a rail frame around it with the
// cushions, the wooden rails, their sights and the six pockets. Both are drawn at
// kTablePixelsPerUnit and sized in world units, so a sprite of the stated size shows them
// pixel for pixel at the usual zoom.
#include "platform/Math.h"
#include "platform/render/Image.h"

#include <vector>

struct TableLayout;

namespace art {

constexpr float kTablePixelsPerUnit = 96;
/// The felt reaches this far beyond the cue-ball limits of a layout: where the cushion noses
/// stand, one ball radius further out.
constexpr float kCushionMargin = 0.2f;
/// Rail frame width outside the felt: the cushion, then the wood.
constexpr float kRailWidth = 0.62f, kCushionWidth = 0.15f;
constexpr float kCornerPocketRadius = 0.29f, kSidePocketRadius = 0.26f;

/// Where a layout's felt lies: centre and size in world units.
struct TableArea {
    eng::Vec2 centre{0}, size{0};
};
TableArea feltArea(const TableLayout& layout);
/// Size of the rail frame around a felt of `felt` size; it shares the felt's centre.
eng::Vec2 railsSize(eng::Vec2 felt);
/// Centres of the pockets painted into the rail frame, from the felt's centre (y up): the
/// four corners, then the middles of the two long sides.
std::vector<eng::Vec2> pocketCentres(eng::Vec2 felt);
/// Spots on the felt (from its centre): head spot, centre spot and foot spot along the long
/// axis.
std::vector<eng::Vec2> feltSpots(eng::Vec2 felt);

/// Cloth of the given colour with a fine grain, a soft vignette and the spots.
eng::Image paintFelt(const eng::Color& cloth, eng::Vec2 felt, float scale);
/// The frame around a felt: transparent over the felt except for the cushions' shadow and
/// the pocket holes. Its cushions are covered in the same cloth, darker.
eng::Image paintRails(const eng::Color& cloth, eng::Vec2 felt, float scale);

} // namespace art
