#pragma once
// A start scene without its screens: the configuration loader, JsonAppConfig, the ad
// controller and the more-apps manager with two containers, on a headless engine with the
// ads stand-in. Documents go straight to the loader's handler; the log is captured.
#include "ads/AdsController.h"
#include "config/JsonAppConfig.h"
#include "config/JsonLoader.h"
#include "platform/Engine.h"
#include "platform/ads/Ads.h"
#include "promo/MoreAppStoreManager.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

/// A configuration document: the record's keys given as raw JSON values, the two promoted
/// lists as the JSON texts they travel in (nullptr leaves the key out).
std::string configDoc(const std::map<std::string, std::string>& keys,
                      const char* promo1 = R"({"app":[]})", const char* promo2 = R"({"app":[]})");
/// A promoted-app list text of `n` entries named "App 0", "App 1", ... with package
/// "com.test.appN", icon "icons/N.png", rating N % 6.
std::string promoList(int n);

class AdsWorld {
  public:
    explicit AdsWorld(const eng::AdsSettings& ads = {1, 1, -1});
    ~AdsWorld();

    eng::Engine& engine() { return *engine_; }
    JsonLoader& loader() { return *loader_; }
    JsonAppConfig& config() { return *config_; }
    AdsController& ads() { return *ads_; }
    MoreAppStoreManager& promo() { return *promo_; }
    eng::SceneObject& grid() { return *grid_; }
    eng::SceneObject& strip() { return *strip_; }

    /// The document handler with this text.
    void handle(const std::string& doc) { loader_->HandleDocument(doc); }
    void frames(int n);
    void seconds(double s) { frames(int(s * 60 + 0.5)); }

    std::vector<std::pair<char, std::string>> lines;
    /// Log lines that begin with `prefix`.
    int count(const std::string& prefix) const;
    bool logged(const std::string& text) const;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    JsonLoader* loader_ = nullptr;
    JsonAppConfig* config_ = nullptr;
    AdsController* ads_ = nullptr;
    MoreAppStoreManager* promo_ = nullptr;
    eng::SceneObject* grid_ = nullptr;
    eng::SceneObject* strip_ = nullptr;
};
