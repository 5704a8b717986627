#pragma once
// A promoted-app record in text form, and a record of ad settings in text form; both map
// from JSON by field name, though no document of the game holds them.
#include "platform/Fields.h"

#include <string>

class AppsListItem {
  public:
    std::string id, appRating, appIcon, appName, appDescription, appPackageName;

    const std::string& getId() const { return id; }
    const std::string& getAppRating() const { return appRating; }
    const std::string& getAppIcon() const { return appIcon; }
    const std::string& getAppName() const { return appName; }
    const std::string& getAppDescription() const { return appDescription; }
    const std::string& getAppPackageName() const { return appPackageName; }
    std::string toString() const;
    void visit(eng::FieldVisitor& v);
};

class Admob {
  public:
    std::string reward_ad, percentages, test, interstitial_ad, native_ad, banner_ad;

    const std::string& getRewardAd() const { return reward_ad; }
    void setRewardAd(std::string v) { reward_ad = std::move(v); }
    const std::string& getPercentages() const { return percentages; }
    void setPercentages(std::string v) { percentages = std::move(v); }
    const std::string& getInterstitialAd() const { return interstitial_ad; }
    void setInterstitialAd(std::string v) { interstitial_ad = std::move(v); }
    const std::string& getNativeAd() const { return native_ad; }
    void setNativeAd(std::string v) { native_ad = std::move(v); }
    const std::string& getBannerAd() const { return banner_ad; }
    void setBannerAd(std::string v) { banner_ad = std::move(v); }
    bool getTestMode() const { return test == "1"; }
    std::string toString() const;
    void visit(eng::FieldVisitor& v);
};
