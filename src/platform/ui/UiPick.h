#pragma once
#include "platform/Camera.h"
#include "platform/Math.h"

namespace eng {

class Scene;
class SceneObject;

/// The topmost live UI rectangle that takes pointer presses at screen point p, or nullptr.
SceneObject* pickUi(Scene& scene, Vec2 p, const Screen& screen);

} // namespace eng
