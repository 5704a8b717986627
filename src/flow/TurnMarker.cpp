#include "flow/TurnMarker.h"

#include "flow/GameControllerScript.h"
#include "platform/ui/Ui.h"

namespace {
constexpr float kDimmed = 0.45f;
}

void TurnMarker::onFrame() {
    const GameControllerScript* c = GameControllerScript::gameController;
    if (!c) return;
    for (int side = 1; side <= 2; ++side) {
        const bool on = c->currentImage == side;
        if (eng::UiText* name = names[size_t(side - 1)]) name->color.a = on ? 1 : kDimmed;
        if (eng::UiText* turn = turns[size_t(side - 1)]) turn->color.a = on ? 1 : 0;
    }
}
