#include "match/SpriteVisibility.h"

#include "platform/SceneObject.h"
#include "platform/render/Renderers.h"

void setSpritesVisible(eng::SceneObject* obj, bool visible) {
    if (!obj) return;
    for (auto* sprite : obj->getAll<eng::SpriteRenderer>())
        sprite->setEnabled(visible);
    for (auto* child : obj->children())
        setSpritesVisible(child, visible);
}

void setActive(eng::SceneObject* obj, bool on) {
    if (obj) obj->setActive(on);
}
