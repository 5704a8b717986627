#pragma once
// Showing and hiding a control drawn by several sprites (a cue with its shadow, say).
namespace eng {
class SceneObject;
}

/// Switches every sprite renderer of `obj` and its descendants on or off; nullptr is skipped.
void setSpritesVisible(eng::SceneObject* obj, bool visible);
