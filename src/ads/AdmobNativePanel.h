#pragma once
// A native ad inside the game's own layout: icon, main image, ad-choices logo, headline,
// advertiser, call to action and body, filled on the frame after the ad arrives.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

#include <memory>

namespace eng {
class Ad;
struct NativeAd;
class SceneObject;
class UiRawImage;
class UiText;
} // namespace eng

class AdmobNativePanel : public eng::Behaviour {
    BAIZE_BEHAVIOUR(AdmobNativePanel)
  public:
    static inline eng::Ref<AdmobNativePanel> Instance;

    eng::Ref<eng::SceneObject> NativePanell;
    eng::Ref<eng::UiRawImage> AdsIcon, Banner, AdsChoiceIcon;
    eng::Ref<eng::UiText> Adstext, Adsverttext, Btntext, Bodytext;

    ~AdmobNativePanel() override;
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

  private:
    void RequestNativeAd();
    void HandleUnifiedNativeAdLoaded();
    void HandleNativeAdFailedToLoad(const std::string& message);
    bool waiting_ = false;
    long long arrivedFrame_ = 0; ///< drawn from the frame after this one
    std::shared_ptr<eng::NativeAd> nativeAd_;
    std::shared_ptr<eng::Ad> loader_;
};
