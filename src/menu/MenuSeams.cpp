#include "menu/MenuSeams.h"

#include "match/StaticStrings.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace menuseam {

namespace {
void pending(const std::string& what) {
    eng::logInfo(what + ": not connected yet");
}
} // namespace

void showTopRightBanner() {
    pending("AdsScript.ShowTopRightBanner");
}

void removeTopRightBanner() {
    pending("AdsScript.RemoveTopRightBanner");
}

void showAdmob() {
    pending("AdsScript.ShowAdmob");
}

void hideBannerAd() {
    pending("AdsController.HideBannerAd");
}

void activeExitAttempt(const std::string& how) {
    pending("SplashLoader.ActiveExitAttempt " + how);
    eng::Engine::get().requestQuit();
}

void setShowIntrAd() {
    pending("SplashLoader.IsShowIntrAd");
}

std::string rateLink() {
    pending("JsonAppConfig.OpenRateAsURI");
    return StaticStrings::facebookShareLinkAndroid;
}

int remoteSetting(const std::string& key) {
    pending("remote setting " + key);
    return 0;
}

} // namespace menuseam
