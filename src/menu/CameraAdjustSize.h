#pragma once
// Fits a fixed width of the world across the screen, whatever its shape, and asks for the
// best graphics quality when the match starts, unless the player has chosen one.
#include "platform/Behaviour.h"

class CameraAdjustSize : public eng::Behaviour {
    BAIZE_BEHAVIOUR(CameraAdjustSize)
  public:
    /// World units that fit across the screen.
    float widthToBeSeen = 18.0f;

    void onStart() override;
    /// Keeps the width when the window changes shape (a desktop window can be resized).
    void onFrame() override;

    /// The orthographic size (half height) that shows `width` units across `screen`.
    static float sizeFor(float width, int screenWidth, int screenHeight);

  private:
    void fit();
    int fittedWidth_ = 0, fittedHeight_ = 0;
};
