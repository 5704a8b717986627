#pragma once
// The names under which registerArt puts the game's pictures into eng::Textures, and how big
// each is meant to be drawn. The sizes given are the pictures' own; each painter paints finer
// at a scale it is given, for a display denser than that.
//
// World sprites (world units; the camera shows 18 units across the screen):
// - ballTexture(n): sphere textures for MeshRenderer balls, 0 the cue ball, 1–15 (256x128).
// - kBallShadow: a sprite about 1.2 ball diameters wide under each ball (128x128).
// - feltTexture(t), railsTexture(t): table t's felt and rail frame, t from 0 to 19 or
//   kTutorialTable. Both are centred on feltArea(layout).centre (TableArt.h); the felt is
//   feltArea(layout).size, the rails railsSize(that size). 96 pixels per world unit.
// - cueTexture(i): cue i of the shop (0 to kCueLooks - 1), tip at the right edge, 1024x40
//   (e.g. 7 x 0.27 units); kCueShadow is 1024x64 for the same length, 0.43 units thick.
// - kHandMarker: over the cue ball in hand, about 3 ball diameters wide (128x128).
// - kAimLine: the aim lines' material texture; give each line its colour (ballColor).
// - kPowerSlot (128x512) behind the power control's cue, kPowerIndicator (64x256) tinted by
//   the control; kSpinBall (512x512), about 3.8 units wide, for the dot's 1.65 reach;
//   kSpinIcon (128x128), kSpinDot (64x64); kRoller (128x512) repeats vertically;
//   kTray (1024x96), horizontal.
// - kBackdrop (512x384): behind everything, stretched over the whole view.
// UI images (reference pixels of the 1280x720 layout; pictures are 2x that or finer):
// - kClockRing, kClockBack (256x256): the ring takes a radial fill; kHeart (128x128);
//   kBubble (512x192).
// - kButtonPrimary, kButtonSecondary (480x144, e.g. 240x72), kButtonRound (160x160, e.g.
//   80x80) with an icon on top at about 60 % of its size; kButtonLocked as kButtonRound.
// - kPanelComplete, kPanelFailed, kPanelPause (800x560, e.g. 560x392): title in the
//   header band (UiArt.h), content below.
// - kIconPause, kIconSoundOn, kIconSoundOff, kIconHome, kIconRestart, kIconNext, kIconLock,
//   kIconCoin, kIconStar, kIconBack, kIconGear, kIconCart, kIconPower, kIconGrid, kIconHand
//   (128x128).
// - kMenuRack (560x500, e.g. 280x250): the menu's racked balls.
#include <string>

namespace art {

constexpr int kTutorialTable = -1;

std::string ballTexture(int n);
std::string feltTexture(int table);
std::string railsTexture(int table);
std::string cueTexture(int look);
/// Player picture n (0 to kAvatars - 1, AvatarArt.h), a UI image about 120 pixels wide.
std::string avatarTexture(int n);

inline constexpr const char* kBallShadow = "ball/shadow";
inline constexpr const char* kCueShadow = "cue/shadow";
inline constexpr const char* kHandMarker = "marker/hand";
inline constexpr const char* kAimLine = "line/aim";
inline constexpr const char* kPowerSlot = "power/slot";
inline constexpr const char* kPowerIndicator = "power/indicator";
inline constexpr const char* kSpinBall = "spin/ball";
inline constexpr const char* kSpinIcon = "spin/icon";
inline constexpr const char* kSpinDot = "spin/dot";
inline constexpr const char* kRoller = "roller";
inline constexpr const char* kTray = "tray";
inline constexpr const char* kBackdrop = "backdrop";
inline constexpr const char* kClockRing = "clock/ring";
inline constexpr const char* kClockBack = "clock/back";
inline constexpr const char* kHeart = "heart";
inline constexpr const char* kBubble = "bubble";
inline constexpr const char* kButtonPrimary = "button/primary";
inline constexpr const char* kButtonSecondary = "button/secondary";
inline constexpr const char* kButtonRound = "button/round";
inline constexpr const char* kPanelComplete = "panel/complete";
inline constexpr const char* kPanelFailed = "panel/failed";
inline constexpr const char* kPanelPause = "panel/pause";
inline constexpr const char* kIconPause = "icon/pause";
inline constexpr const char* kIconSoundOn = "icon/soundOn";
inline constexpr const char* kIconSoundOff = "icon/soundOff";
inline constexpr const char* kIconHome = "icon/home";
inline constexpr const char* kIconRestart = "icon/restart";
inline constexpr const char* kIconNext = "icon/next";
inline constexpr const char* kIconLock = "icon/lock";
inline constexpr const char* kIconCoin = "icon/coin";
inline constexpr const char* kIconStar = "icon/star";
inline constexpr const char* kIconBack = "icon/back";
inline constexpr const char* kIconGear = "icon/gear";
inline constexpr const char* kIconCart = "icon/cart";
inline constexpr const char* kIconPower = "icon/power";
inline constexpr const char* kIconGrid = "icon/grid";
inline constexpr const char* kIconHand = "icon/hand";
inline constexpr const char* kButtonLocked = "button/locked";
inline constexpr const char* kMenuRack = "menu/rack";
/// A promoted app's icon until its own arrives (128x128).
inline constexpr const char* kAppPlaceholder = "promo/placeholder";

} // namespace art
