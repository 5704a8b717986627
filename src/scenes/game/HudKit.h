#pragma once
// Small builders for the match screen's overlay: anchored boxes, pictures, labels, buttons
// bound to the controller's operations, and the slide and pop tweens of its animators.
// Positions and sizes are reference pixels of the 1280x720 layout.
#include "platform/Math.h"
#include "platform/ui/Ui.h"

#include <string>

namespace eng {
class Animator;
class Behaviour;
class Scene;
class SceneObject;
} // namespace eng

namespace hud {

/// Where a box sits: the anchor point in its parent (0..1, top left to bottom right), the
/// box centre's offset from it, and its size.
struct Place {
    eng::Vec2 anchor{0.5f, 0.5f};
    eng::Vec2 pos{0};
    eng::Vec2 size{100, 100};
};

eng::SceneObject& box(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                      const Place& at);
/// A box stretched over its parent, inset by `inset` reference pixels on every side.
eng::SceneObject& filling(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                          float inset = 0);
eng::UiImage& picture(eng::SceneObject& obj, const std::string& sprite,
                      eng::Color color = {1, 1, 1, 1});

struct TextStyle {
    float size = 24;
    eng::Color color{1, 1, 1, 1};
    bool bold = true;
    eng::UiText::Align align = eng::UiText::Align::Center;
};
eng::UiText& label(eng::SceneObject& obj, const std::string& text, const TextStyle& style);

/// A pressable box that calls `operation` on `target`, drawn with `sprite`.
eng::SceneObject& button(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                         const Place& at, const std::string& sprite, eng::Behaviour* target,
                         const std::string& operation);
/// A round button with an icon; returns the icon's image.
eng::UiImage& iconButton(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                         const Place& at, const std::string& icon, eng::Behaviour* target,
                         const std::string& operation);
/// A wide button with a caption.
eng::SceneObject& wideButton(eng::Scene& scene, const std::string& name, eng::SceneObject* parent,
                             const Place& at, bool primary, const std::string& caption,
                             eng::Behaviour* target, const std::string& operation);

/// Two states that move the object from its current local position by `away` and back.
void slide(eng::Animator& animator, const std::string& out, const std::string& in, eng::Vec3 away,
           float seconds = 0.3f);
/// A state that fades and grows the object in, showing its children first.
void popIn(eng::Animator& animator, const std::string& state, float seconds = 0.25f);
/// A state that fades the object out and then hides its children.
void fadeOut(eng::Animator& animator, const std::string& state, float seconds = 0.3f);

} // namespace hud
