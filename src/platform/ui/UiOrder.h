#pragma once
// The order in which UI rectangles draw, shared by the renderer and pointer picking.
#include <vector>

namespace eng {

class Scene;
class UiRect;

/// Live UI rectangles back to front: by effective layer, then in hierarchy order (parents
/// before their children, earlier siblings before later ones).
std::vector<UiRect*> uiDrawOrder(const Scene& scene);

} // namespace eng
