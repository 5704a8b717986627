/*
 * Runs one tween at a time: play() captures the object's present values, advance() moves the
 * clock, and apply() blends by the elapsed fraction. An end value the state leaves out falls back
 * to the captured one, so a new state can take over smoothly from an interrupted one. finish()
 * lands exactly on the end values.
 */
#include "platform/anim/Animator.h"

#include "platform/SceneObject.h"
#include "platform/render/Renderers.h"
#include "platform/ui/Ui.h"

#include <algorithm>

namespace eng {

namespace {
Color* colorOf(Component* c) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(c)) return &s->color;
    if (auto* i = dynamic_cast<UiImage*>(c)) return &i->color;
    if (auto* t = dynamic_cast<UiText*>(c)) return &t->color;
    if (auto* r = dynamic_cast<UiRawImage*>(c)) return &r->color;
    return nullptr;
}

void coloured(SceneObject& obj, std::vector<std::pair<Component*, Color*>>& out) {
    for (auto& c : obj.components())
        if (Color* col = colorOf(c.get())) out.emplace_back(c.get(), col);
    for (auto* child : obj.children())
        coloured(*child, out);
}
} // namespace

void Animator::play(const std::string& state) {
    current_ = state;
    auto it = states_.find(state);
    if (it == states_.end()) {
        state_ = nullptr;
        t_ = duration_ = 0;
        return;
    }
    // Pointing into the map is sound while states are added, since std::map does not move its
    // elements.
    state_ = &it->second;
    t_ = 0;
    duration_ = std::max(0.0f, state_->duration);
    startAlpha_ = alpha_;
    startPosition_ = object().localPosition();
    startScale_ = object().localScale();
    if (state_->showAtStart) showChildren(*state_->showAtStart);
    // A zero duration goes straight to the end, which also keeps advance() from dividing by it.
    if (duration_ > 0)
        apply(0);
    else
        finish();
}

void Animator::setTrigger(const std::string& trigger) {
    auto it = triggers_.find(trigger);
    play(it != triggers_.end() ? it->second : trigger);
}

void Animator::advance(float dt) {
    if (!state_ || !playing()) return;
    // A negative dt counts as zero, and overshoot is cut off: with a duration of 0.25, 0.2 plus
    // 0.1 becomes 0.25, so playing() turns false and finish() runs once.
    t_ = std::min(duration_, t_ + std::max(0.0f, dt));
    if (playing())
        apply(t_ / duration_);
    else
        finish();
}

void Animator::finish() {
    apply(1);
    if (state_->showAtEnd) showChildren(*state_->showAtEnd);
}

void Animator::apply(float k) {
    const AnimState& s = *state_;
    if (s.alphaFrom || s.alphaTo)
        applyAlpha(glm::mix(s.alphaFrom.value_or(startAlpha_), s.alphaTo.value_or(startAlpha_), k));
    if (s.positionFrom || s.positionTo)
        object().setLocalPosition(glm::mix(s.positionFrom.value_or(startPosition_),
                                           s.positionTo.value_or(startPosition_), k));
    if (s.scaleFrom || s.scaleTo)
        object().setLocalScale(
            glm::mix(s.scaleFrom.value_or(startScale_), s.scaleTo.value_or(startScale_), k));
}

// The factor multiplies the remembered base, not the current alpha, so repeated frames don't
// compound: a base of 0.8 gives 0.4 at a = 0.5 and returns to 0.8 at a = 1.
void Animator::applyAlpha(float a) {
    alpha_ = a;
    std::vector<std::pair<Component*, Color*>> targets;
    coloured(object(), targets);
    std::map<const Component*, float> kept;
    for (auto& [component, color] : targets) {
        auto it = baseAlpha_.find(component);
        const float base = it != baseAlpha_.end() ? it->second : color->a;
        kept[component] = base;
        color->a = base * a;
    }
    // Dropping the entries of components that are gone keeps a recycled address from
    // inheriting a stale base alpha.
    baseAlpha_ = std::move(kept);
}

void Animator::showChildren(bool on) {
    for (auto* child : object().children())
        child->setActive(on);
}

} // namespace eng
