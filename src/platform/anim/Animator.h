#pragma once
// Named states, each a short tween of alpha, position, scale or visibility; triggers map to
// states. Alpha applies to every sprite, image and text of the object and its children.
#include "platform/Component.h"
#include "platform/Math.h"

#include <map>
#include <optional>
#include <string>

namespace eng {

struct AnimState {
    float duration = 0.25f;
    std::optional<float> alphaFrom, alphaTo;
    std::optional<Vec3> positionFrom, positionTo; ///< local positions
    std::optional<Vec3> scaleFrom, scaleTo;
    std::optional<bool> showAtStart; ///< activate (true) or deactivate the children at the start
    std::optional<bool> showAtEnd;   ///< ... or at the end
};

class Animator : public Component {
  public:
    void addState(const std::string& name, AnimState s) { states_[name] = std::move(s); }
    void addTrigger(const std::string& trigger, const std::string& state) {
        triggers_[trigger] = state;
    }
    /// Starts the named state; an unknown name becomes current and moves nothing, as an empty
    /// state would.
    void play(const std::string& state);
    /// A trigger with no mapping plays the state of the same name.
    void setTrigger(const std::string& trigger);
    const std::string& current() const { return current_; }
    bool playing() const { return t_ < duration_; }
    /// Advances the tween (called by the engine every frame).
    void advance(float dt);

    /// The alpha factor the animator last applied (1 before any alpha tween).
    float alpha() const { return alpha_; }

  private:
    void apply(float k);
    void applyAlpha(float a);
    void finish();
    void showChildren(bool on);

    std::map<std::string, AnimState> states_;
    std::map<std::string, std::string> triggers_;
    std::string current_;
    const AnimState* state_ = nullptr;
    float t_ = 0, duration_ = 0;
    // Where the running tween starts from when its state gives no "from" value.
    float alpha_ = 1, startAlpha_ = 1;
    Vec3 startPosition_{0}, startScale_{1};
    /// Alpha of each coloured component before the animator first touched it.
    std::map<const Component*, float> baseAlpha_;
};

} // namespace eng
