#include "ads/AdsController.h"

#include "platform/Log.h"

const char* toString(InterstitialAdNetwork network) {
    switch (network) {
    case InterstitialAdNetwork::None:
        return "None";
    }
    return "None";
}

AdsController& AdsController::Instance() {
    static AdsController controller;
    return controller;
}

void AdsController::ShowInterstitial(const InterstitialCallback& callback) {
    if (callback) callback(InterstitialAdNetwork::None, false);
    eng::logError("Ad Controller Not Init");
}
