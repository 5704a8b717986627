#pragma once
// Answers what the ad code and the menus ask of the remote configuration: the ad-unit id for
// the next request (with the account and native rotations), whether an interstitial may show
// now, and the app's status, version and links. Everything is read afresh from the document.
// Before a document has arrived (or when it holds no record) the answers are empty and the
// caller abandons its action.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

#include <optional>
#include <string>

class JsonAppConfig : public eng::Behaviour {
    BAIZE_BEHAVIOUR(JsonAppConfig)
  public:
    static inline eng::Ref<JsonAppConfig> Instance;
    /// Position in the three-account interstitial rotation, 1 to 3.
    static inline int whichShow = 1;
    /// Position in the three-unit native rotation, 1 to 3.
    int whichShowNative = 1;

    void onCreate() override;

    std::optional<std::string> getBannerId();
    std::optional<std::string> getInterId();
    std::optional<std::string> getRewardId();
    std::optional<std::string> getNativeId();
    std::optional<bool> ShowIntrGlobaly();
    std::optional<bool> App_Status();
    std::optional<bool> Ads_Status();
    std::optional<bool> NativeBanner();
    std::optional<bool> Is_AppNewVersion();
    std::optional<std::string> OpenAppUpdateUrl();
    std::optional<std::string> OpenRateAsURI();
    std::optional<std::string> OpenAppNotFoundUrl();
    bool internetConnectivity();
    void TestIntr();
    void TestReward();
    void TestBanner();
    void TestNative();

  private:
    /// 1, 2 or 3 for "ADMOB1" to "ADMOB3", 4 for "ADMOB-ALL", 0 for anything else.
    static int account(const std::string& adType);
};
