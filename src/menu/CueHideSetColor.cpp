#include "menu/CueHideSetColor.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/render/Renderers.h"

void CueHideSetColor::onStart() {
    auto* sprite = object().get<eng::SpriteRenderer>();
    const eng::Camera* camera = eng::Engine::get().camera();
    if (sprite && camera) sprite->color = camera->background;
}
