#pragma once
// The remote configuration document as records: the root, the configuration record `app`,
// and `app2`, a promoted-app list (the text held in "promo_app1" and "promo_app2").
#include "config/AppListItem.h"
#include "platform/Fields.h"

#include <optional>
#include <string>
#include <vector>

/// The configuration record. Fields are named after the document's keys and read only by
/// way of the loader; the loader alone replaces the two lists.
class app {
  public:
    std::vector<AppListItem> appListItems1;
    std::vector<AppListItem> appListItems2;
    std::string DATAOBJECT, APPVERSION, TESTDEVICEID, JSONURL, id;
    int app_version = 0;
    std::string app_link, ad_type, ad_status, admob_app_id;
    std::string admob1_openad, admob1_banner, admob1_native1, admob1_native2, admob1_native3,
        admob1_inter, admob_reward;
    std::string admob2_openad, admob2_native1, admob2_native2, admob2_native3, admob2_inter,
        admob2_reward;
    std::string admob3_openad, admob3_banner, admob3_native1, admob3_native2, admob3_native3,
        admob3_inter, admob3_reward;
    bool app_status = false;
    std::string other_url, promo_status, promo_app1, promo_app2, ad_count, appopen_back,
        appopen_inter, native_banner, admob2_banner;

    const std::string& getAd_type() const { return ad_type; }
    const std::string& getAdmob1_reward() const { return admob_reward; }
    const std::string& getApp_link() const { return app_link; }
    const std::string& getOther_url() const { return other_url; }
    int getApp_version() const { return app_version; }

    void visit(eng::FieldVisitor& v);
};

/// A promoted-app list.
class app2 {
  public:
    const std::vector<AppListItem>& getApp() const { return app_; }
    void visit(eng::FieldVisitor& v) { eng::visitRecords(v, "app", app_); }

  private:
    std::vector<AppListItem> app_;
};

/// The document's root: "app" holds the configuration records, of which the first is used.
class JsonModel {
  public:
    /// The first record; nullptr when "app" is empty or its first entry is null.
    app* getApp() { return app_.empty() || !app_[0] ? nullptr : &*app_[0]; }
    const app* getApp() const { return app_.empty() || !app_[0] ? nullptr : &*app_[0]; }
    /// Whether "app" holds any entry, a null one included.
    bool hasEntry() const { return !app_.empty(); }
    void setApp(std::vector<std::optional<app>> list) { app_ = std::move(list); }
    void visit(eng::FieldVisitor& v) { eng::visitRecords(v, "app", app_); }

  private:
    std::vector<std::optional<app>> app_;
};
