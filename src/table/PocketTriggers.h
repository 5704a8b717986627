#pragma once
// The pockets of the shown table, as their triggers: the objects whose tag names a pot.
#include <string>
#include <vector>

namespace eng {
class Scene;
class SceneObject;
} // namespace eng

std::vector<eng::SceneObject*> pocketTriggers(const eng::Scene& scene);
/// Whether an object of this tag is a pocket's.
bool isPocketTag(const std::string& tag);
