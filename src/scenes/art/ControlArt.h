#pragma once
// The match screen's controls and marks: the ball-in-hand marker, the aim line, the power
// slot, the spin control, the fine-aim roller and the tray of potted balls.
#include "platform/render/Image.h"

namespace art {

/// A four-arrow move sign, white edged in dark, to lay over the cue ball while it is in hand.
eng::Image paintHandMarker(float scale);
/// For line renderers: white along the line, fading at both edges across it (tint it).
eng::Image paintAimLine(float scale);
/// A vertical slot for the power control, its track coloured from weak (top) to full power
/// (bottom).
eng::Image paintPowerSlot(float scale);
/// A white rounded bar, brighter at the top, for the power indicator (the game tints it).
eng::Image paintPowerIndicator(float scale);
/// The spin control's large cue ball with its aiming grid and crosshair.
eng::Image paintSpinBall(float scale);
/// The small spin icon beside the table: a cue ball with a crosshair in a gold ring.
eng::Image paintSpinIcon(float scale);
/// The spin dot: red with a white rim.
eng::Image paintSpinDot(float scale);
/// The fine-aim roller: a ribbed wheel seen edge on. It repeats from top to bottom, so
/// scrolling its texture offset turns it.
eng::Image paintRoller(float scale);
/// A glass tube in a wooden holder for the potted balls, lying horizontally.
eng::Image paintTray(float scale);

} // namespace art
