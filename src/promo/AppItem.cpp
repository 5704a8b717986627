#include "promo/AppItem.h"

#include "platform/Log.h"
#include "platform/net/Http.h"
#include "platform/net/Links.h"

AppItem::AppItem() {
    addOperation("InstallBtnClick", [this](const std::string&) { InstallBtnClick(); });
}

void AppItem::onStart() {
    if (!bgColor.empty()) selected_ = bgColor.front();
}

std::string AppItem::storeDetails(const std::string& packageName) {
    return "https://play.google.com/store/apps/details?id=" + eng::Http::encode(packageName);
}

void AppItem::InstallBtnClick() {
    eng::logError("InstallClick : URL : " + url);
    eng::openLink(storeDetails(url));
}

std::string AppItem::GetAppUrl(const std::string& itemAppPackageName) {
    return "market://details?id=" + eng::Http::encode(itemAppPackageName);
}

void AppItem::SetUi(const AppsListItem&) {}
