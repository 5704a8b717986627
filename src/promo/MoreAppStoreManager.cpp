#include "promo/MoreAppStoreManager.h"

#include "config/JsonLoader.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/net/Http.h"
#include "platform/render/Textures.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScroll.h"
#include "promo/AppItem.h"

#include <memory>
#include <optional>

namespace {

bool webScheme(const std::string& s) {
    return s == "http" || s == "https";
}

} // namespace

MoreAppStoreManager::MoreAppStoreManager() {
    addOperation("SetApp3", [this](const std::string&) { SetApp3(); });
}

void MoreAppStoreManager::onCreate() {
    Instance = this;
}

void MoreAppStoreManager::SetApp1() {
    if (const app* a = JsonLoader::record()) fill(a->appListItems1, _gridAppView);
}

void MoreAppStoreManager::SetApp2() {
    if (const app* a = JsonLoader::record()) fill(a->appListItems2, _HorizontalAppView);
}

void MoreAppStoreManager::SetApp3() {
    if (const app* a = JsonLoader::record()) fill(a->appListItems1, StartPanel1AppsView);
}

void MoreAppStoreManager::fill(const std::vector<AppListItem>& list,
                               const eng::Ref<eng::SceneObject>& view) {
    for (const AppListItem& entry : list)
        addItem(view, entry);
    if (eng::SceneObject* v = view)
        if (auto* scroll = v->get<eng::UiScroll>()) scroll->layout();
}

void MoreAppStoreManager::addItem(const eng::Ref<eng::SceneObject>& view,
                                  const AppListItem& entry) {
    eng::SceneObject* container = view;
    if (!container || !_appItemTemplate) return;
    AppItem& item = _appItemTemplate(object().scene(), *container);
    if (item.AppName) item.AppName->text = eng::clipText(entry.getAppName(), kNameChars);
    item.url = entry.getAppPackagename();
    start(SetAppIcon(entry.getAppIcon(), &item));
    if (item.Descriptiontext)
        item.Descriptiontext->text = eng::clipText(entry.getAppDescription(), kDescriptionChars);
    if (item.Rating) item.Rating->text = std::to_string(entry.getAppRating());
    item.object().setLocalScale(eng::Vec3(1));
}

void MoreAppStoreManager::SetUIPromoApp1(const std::string& app_name,
                                         const std::string& app_packagename,
                                         const std::string& app_icon, const std::string& app_banner,
                                         const std::string& app_description, int app_rating) {
    addItem(_gridAppView, AppListItem(0, app_packagename, app_icon, app_banner, app_description,
                                      app_rating, app_name));
}

void MoreAppStoreManager::SetUIPromoApp2(const std::string& app_name,
                                         const std::string& app_packagename,
                                         const std::string& app_icon, const std::string& app_banner,
                                         const std::string& app_description, int app_rating) {
    addItem(_HorizontalAppView, AppListItem(0, app_packagename, app_icon, app_banner,
                                            app_description, app_rating, app_name));
}

void MoreAppStoreManager::SetUIPromoApp3(const std::string& app_name,
                                         const std::string& app_packagename,
                                         const std::string& app_icon, const std::string& app_banner,
                                         const std::string& app_description, int app_rating) {
    addItem(StartPanel1AppsView, AppListItem(0, app_packagename, app_icon, app_banner,
                                             app_description, app_rating, app_name));
}

std::string MoreAppStoreManager::iconAddress(const std::string& documentUrl,
                                             const std::string& icon, bool& allowFile) {
    allowFile = false;
    if (icon.empty()) return {};
    const std::string own = eng::Http::scheme(icon);
    if (!own.empty()) return webScheme(own) ? icon : std::string();
    const std::string resolved = eng::Http::resolve(documentUrl, icon);
    const std::string scheme = eng::Http::scheme(resolved);
    if (webScheme(scheme)) return resolved;
    // Only a document that is itself a local file may name local pictures, relative to it.
    if (scheme == "file" && eng::Http::scheme(documentUrl) == "file") {
        allowFile = true;
        return resolved;
    }
    return {};
}

eng::Sequence MoreAppStoreManager::SetAppIcon(std::string itemAppIcon, eng::Ref<AppItem> appItem2) {
    const JsonLoader* loader = JsonLoader::_Instance;
    bool allowFile = false;
    const std::string address = iconAddress(loader ? loader->URL : "", itemAppIcon, allowFile);
    if (address.empty()) {
        eng::logError("Icon address refused: " + itemAppIcon);
        co_return;
    }
    // An address is fetched and kept once: a list that names one picture many times, or a
    // panel filled again, adds no downloads and no pictures.
    co_await eng::until(
        [this, &address] { return downloading_ < kDownloadsAtOnce || icons_.count(address); });
    if (auto known = icons_.find(address); known != icons_.end()) {
        showIcon(appItem2, known->second);
        co_return;
    }
    ++downloading_;
    struct Got {
        eng::HttpResult result;
        eng::Image image;
    };
    auto got = std::make_shared<std::optional<Got>>();
    eng::HttpLimits limits{eng::Http::kImageBytes, allowFile, kMaxIconPixels};
    eng::Engine::get().http().getImage(
        address,
        [got](const eng::HttpResult& r, const eng::Image& img) {
            *got = Got{r, img};
        },
        limits);
    const auto* slot = got.get(); // a plain pointer in the condition: see JsonLoader
    co_await eng::until([slot] { return slot->has_value(); });
    --downloading_;
    if (!(*got)->result.error.empty() || (*got)->image.empty()) {
        eng::logError("Icon download failed: " + address + ": " + (*got)->result.error);
        co_return;
    }
    auto [icon, fresh] = icons_.emplace(address, "promo/icon/" + std::to_string(icons_.size()));
    if (fresh) eng::Engine::get().textures().addImage(icon->second, std::move((*got)->image));
    showIcon(appItem2, icon->second);
}

void MoreAppStoreManager::showIcon(const eng::Ref<AppItem>& item, const std::string& texture) {
    if (AppItem* i = item)
        if (eng::UiImage* icon = i->AppIcon) icon->sprite = texture;
}
