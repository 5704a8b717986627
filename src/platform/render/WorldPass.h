#pragma once
// Turns the live sprites, meshes and lines of a scene into quads, back to front: by sorting
// layer, then order in layer, then depth (larger z further away).
#include "platform/Camera.h"
#include "platform/render/QuadBatch.h"

#include <functional>
#include <string>

namespace eng {

class Scene;

/// How a picture is drawn this frame: the size in pixels at which it would show 1:1 (0 when
/// not known), and whether the shader shrinks it further (a ball's sphere), which needs mip
/// levels.
struct ImageNeed {
    Vec2 pixels{0};
    bool sphere = false;
};

/// The atlas place of a named texture, or nullptr when there is no such picture.
using ImageLookup = std::function<const AtlasSlot*(const std::string& name, const ImageNeed& need)>;

/// The whole picture, corner by corner.
inline const Corners kUnitUv = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
/// A quad showing the named picture tinted by `color`; plain colour for an empty or unknown
/// name.
QuadStyle imageStyle(const ImageLookup& images, const std::string& name, const Color& color,
                     const ImageNeed& need);

void buildWorldPass(const Scene& scene, const Camera& camera, const Screen& screen,
                    const ImageLookup& images, QuadBatch& batch);

} // namespace eng
