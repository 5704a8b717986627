#include "config/JsonModel.h"

void app::visit(eng::FieldVisitor& v) {
    eng::visitRecords(v, "appListItems1", appListItems1);
    eng::visitRecords(v, "appListItems2", appListItems2);
    v.field("DATAOBJECT", DATAOBJECT);
    v.field("APPVERSION", APPVERSION);
    v.field("TESTDEVICEID", TESTDEVICEID);
    v.field("JSONURL", JSONURL);
    v.field("id", id);
    v.field("app_version", app_version);
    v.field("app_link", app_link);
    v.field("ad_type", ad_type);
    v.field("ad_status", ad_status);
    v.field("admob_app_id", admob_app_id);
    v.field("admob1_openad", admob1_openad);
    v.field("admob1_banner", admob1_banner);
    v.field("admob1_native1", admob1_native1);
    v.field("admob1_native2", admob1_native2);
    v.field("admob1_native3", admob1_native3);
    v.field("admob1_inter", admob1_inter);
    v.field("admob_reward", admob_reward);
    v.field("admob2_openad", admob2_openad);
    v.field("admob2_native1", admob2_native1);
    v.field("admob2_native2", admob2_native2);
    v.field("admob2_native3", admob2_native3);
    v.field("admob2_inter", admob2_inter);
    v.field("admob2_reward", admob2_reward);
    v.field("admob3_openad", admob3_openad);
    v.field("admob3_banner", admob3_banner);
    v.field("admob3_native1", admob3_native1);
    v.field("admob3_native2", admob3_native2);
    v.field("admob3_native3", admob3_native3);
    v.field("admob3_inter", admob3_inter);
    v.field("admob3_reward", admob3_reward);
    v.field("app_status", app_status);
    v.field("other_url", other_url);
    v.field("promo_status", promo_status);
    v.field("promo_app1", promo_app1);
    v.field("promo_app2", promo_app2);
    v.field("ad_count", ad_count);
    v.field("appopen_back", appopen_back);
    v.field("appopen_inter", appopen_inter);
    v.field("native_banner", native_banner);
    v.field("admob2_banner", admob2_banner);
}
