#pragma once
// Turns the live sprites, meshes and lines of a scene into quads, back to front: by sorting
// layer, then order in layer, then depth (larger z further away).
#include "platform/Camera.h"
#include "platform/render/QuadBatch.h"

#include <functional>
#include <string>

namespace eng {

class Scene;

/// The atlas place of a named texture, or nullptr when there is no such picture.
using ImageLookup = std::function<const AtlasSlot*(const std::string& name)>;

void buildWorldPass(const Scene& scene, const Camera& camera, const Screen& screen,
                    const ImageLookup& images, QuadBatch& batch);

} // namespace eng
