#pragma once
// Where the menu meets the placement facade, the splash loader's exit flow, the app
// configuration and the platform's remote settings, none of which exist yet. Each call logs
// what it stands for and does what the missing part would do when it is not set up.
#include <string>

namespace menuseam {

/// The facade's top-right banner, shown and removed: the facade shows nothing.
void showTopRightBanner();
void removeTopRightBanner();
/// The facade's menu placement.
void showAdmob();
/// The ad controller's banner: none is shown.
void hideBannerAd();
/// The splash loader's exit attempt ("ActiveSelf"): without its exit screen, the program ends.
void activeExitAttempt(const std::string& how);
/// The splash loader's flag that an interstitial was asked for.
void setShowIntrAd();
/// The rate link of the app configuration: without it, the game's own store page.
std::string rateLink();
/// An integer of the platform's remote settings: 0 while there are none.
int remoteSetting(const std::string& key);

} // namespace menuseam
