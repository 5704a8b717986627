#include "match/ShotPowerScript.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/render/Renderers.h"

ShotPowerScript::ShotPowerScript() {
    addOperation("resetCue", [this](const std::string&) { resetCue(); });
}

void ShotPowerScript::resetCue() {
    if (!mouseDown) return;
    eng::logInfo("reset cue");
    if (cue) {
        eng::Vec3 p = cue->position();
        p.y = initialPos.y;
        cue->setPosition(p);
    }
    if (cueMain) cueMain->setPosition(initMainCuePos);
    if (shotColorIndicator)
        if (auto* sprite = shotColorIndicator->get<eng::SpriteRenderer>())
            sprite->color = initColor;
}
