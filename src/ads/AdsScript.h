#pragma once
// The ad placement facade: the call points the menus and the match use. Its placements have
// no effect (the ads the player sees come from the ad controller and the start flow). While
// its object is active the back key quits at once, except in "Menu" and "GameScene", where
// the two-step exit of the start flow holds.
#include "platform/Behaviour.h"

class AdsScript : public eng::Behaviour {
    BAIZE_BEHAVIOUR(AdsScript)
  public:
    static void ShowSmartBanner() {}
    static void ShowTopLeftBanner() {}
    static void ShowTopRightBanner() {}
    static void ShowBottomLeftBanner() {}
    static void ShowBottomRightBanner() {}
    static void ShowCenterBanner() {}
    static void RemoveBanner() {}
    static void RemoveTopRightBanner() {}
    static void RemoveTopLeftBanner() {}
    static void RemoveBottomRightBanner() {}
    static void RemoveBottomLeftBanner() {}
    static void RemoveCenterBanner() {}
    static void RemoveSmartBanner() {}
    static void RemoveAllAds() {}
    void AdmobInter() {}
    static void ShowAdmob() {}
    static void ShowAdOnLevelCompleteOrPause() {}
    static void ShowAdOnLevelFail() {}
    static void ShowBothBottomNativeAds() {}
    static void RemoveBothBottomNativeAds() {}
    static void ShowTopLeftNativeAd() {}
    static void RemoveTopLeftNativeAd() {}
    static void ShowTopRightNativeAd() {}
    static void RemoveTopRightNativeAd() {}
    static void ShowCenterNativeAd() {}
    static void RemoveCenterNativeAd() {}
    static void ShowBothNativeSmallAds() {}
    static void RemoveBothNativeSmallAds() {}
    static void ShowBottomLeftNativeAd() {}
    static void RemoveBottomLeftNativeAd() {}
    static void ShowBottomRightNativeAd() {}
    static void RemoveBottomRightNativeAd() {}
    static void CallLoadingBanner() {}
    static void Heyzap() {}
    static void Applovin() {}
    static void ShowStartApp() {}
    static void ShowVungle() {}

    AdsScript();
    void onFrame() override;
    /// Waits 2 s and loads "MainMenu".
    eng::Sequence Loading();
    void MyLoading();
};
