#include "table/ChangeBallsMessageText.h"

#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"

ChangeBallsMessageText::ChangeBallsMessageText() {
    addOperation("changeSprite", [this](const std::string&) { changeSprite(); });
}

void ChangeBallsMessageText::changeSprite() {
    if (auto* image = object().get<eng::UiImage>()) image->sprite = other;
}
