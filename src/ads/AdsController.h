#pragma once
// The ad controller. For now it is the controller before initialisation: every interstitial
// request is answered at once with no ad shown.
#include <functional>

enum class InterstitialAdNetwork { None = 0 };

/// The network's name as the log lines print it.
const char* toString(InterstitialAdNetwork network);

/// Told whether an interstitial was shown and closed (true) or none was shown (false).
using InterstitialCallback = std::function<void(InterstitialAdNetwork, bool adComplete)>;

class AdsController {
  public:
    static AdsController& Instance();

    /// Shows an interstitial if one is ready; the callback runs when it closes, or at once.
    void ShowInterstitial(const InterstitialCallback& callback);
};
