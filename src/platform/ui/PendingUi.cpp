// Placeholder so the build links until the real implementation lands; the developer who
// implements these functions deletes this file.
#include "platform/anim/Animator.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Textures.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiPick.h"
namespace eng {
SceneObject* pickUi(Scene&, Vec2, const Screen&) { return nullptr; }
void Animator::advance(float) {}
void Animator::play(const std::string& s) { current_ = s; }
void Animator::setTrigger(const std::string& t) { current_ = t; }
void UiButton::click() {}
Rect UiRect::screenRect(const Screen&) const { return {}; }
bool NullRenderBackend::screenshot(const std::string&) { return false; }
} // namespace eng
