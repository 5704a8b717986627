#include "promo/AppsListItem.h"

std::string AppsListItem::toString() const {
    return "AppsListItem{,app_id = '" + id + "',app_name = '" + appName + "',app_icon = '" +
           appIcon + "',app_rating = '" + appRating + "',app_description = '" + appDescription +
           "',app_packageName = '" + appPackageName + "'}";
}

void AppsListItem::visit(eng::FieldVisitor& v) {
    v.field("id", id);
    v.field("appRating", appRating);
    v.field("appIcon", appIcon);
    v.field("appName", appName);
    v.field("appDescription", appDescription);
    v.field("appPackageName", appPackageName);
}

std::string Admob::toString() const {
    return "Admob{reward_ad = '" + reward_ad + "',percentages = '" + percentages +
           "',interstitial_ad = '" + interstitial_ad + "',native_ad = '" + native_ad +
           "',banner_ad = '" + banner_ad + "'}";
}

void Admob::visit(eng::FieldVisitor& v) {
    v.field("reward_ad", reward_ad);
    v.field("percentages", percentages);
    v.field("test", test);
    v.field("interstitial_ad", interstitial_ad);
    v.field("native_ad", native_ad);
    v.field("banner_ad", banner_ad);
}
