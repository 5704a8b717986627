#pragma once
// Turns the live UI of a scene into quads, in UI draw order: images, raw images and texts.
#include "platform/Camera.h"
#include "platform/render/QuadBatch.h"
#include "platform/render/WorldPass.h"

#include <functional>

namespace eng {

class Scene;
struct TextRequest;

/// The atlas place of a rendered text (its pixel size included), or nullptr.
using TextLookup = std::function<const AtlasSlot*(const TextRequest& request)>;

void buildUiPass(const Scene& scene, const Screen& screen, const ImageLookup& images,
                 const TextLookup& texts, QuadBatch& batch);

} // namespace eng
