#pragma once
// Pointer picking on the UI.
#include "platform/Camera.h"
#include "platform/Math.h"

namespace eng {

class Scene;
class SceneObject;

/// The object of the topmost live UI rectangle that takes pointer presses and contains the
/// screen pixel `p`, or nullptr.
SceneObject* pickUi(const Scene& scene, Vec2 p, const Screen& screen);

} // namespace eng
