#pragma once
// What the ads stand-in puts on the screen: the card of a shown interstitial or video, and
// banner strips. They are UI objects of the running scene that survive scene loads.
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ads/Ads.h"

#include <functional>
#include <map>

namespace eng {

class Scene;
class Textures;
class UiText;

/// The card's close control calls its "Close".
class AdCard : public Behaviour {
    BAIZE_BEHAVIOUR(AdCard)
  public:
    explicit AdCard(std::function<void()> close);
};

class AdViews {
  public:
    void openCard(Scene& scene, const Ad& ad, std::function<void()> close);
    bool cardUp() const { return card_.get() != nullptr; }
    void closeCard();
    /// Seconds left before a video rewards; 0 shows its close control.
    void countdown(double secondsLeft);

    void bannerSize(const Ad* ad, float width, float height);
    void showBanner(Scene& scene, const Ad& ad, bool visible);
    void removeBanner(const Ad* ad);

  private:
    Ref<SceneObject> card_;
    Ref<SceneObject> close_;
    Ref<UiText> countdown_;
    struct Banner {
        float width = 360, height = 60;
        Ref<SceneObject> strip;
    };
    std::map<const Ad*, Banner> banners_;
    int looks_ = 0;
};

/// Registers the stand-in's pictures ("ads/picture0".., "ads/icon0"..., "ads/choices").
void registerAdPictures(Textures& textures);
/// The test native ad of look n (some without an advertiser).
NativeAd sampleNativeAd(int n);

} // namespace eng
