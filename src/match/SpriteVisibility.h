#pragma once
// Showing and hiding controls: whole objects, or a control drawn by several sprites (a cue
// with its shadow, say), where the scene may have left the object out.
namespace eng {
class SceneObject;
}

/// Switches every sprite renderer of `obj` and its descendants on or off; nullptr is skipped.
void setSpritesVisible(eng::SceneObject* obj, bool visible);
/// Activates or deactivates `obj`; nullptr is skipped.
void setActive(eng::SceneObject* obj, bool on);
