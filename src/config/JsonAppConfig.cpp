#include "config/JsonAppConfig.h"

#include "config/JSONGlobalVariable.h"
#include "config/JsonLoader.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <charconv>

namespace {

constexpr const char* kTestPrefix = "?????????????? ";

enum class Found { Nothing, NullEntry, Record };

/// The document's record, and whether there is one at all.
Found lookUp(const app*& out) {
    out = nullptr;
    const JsonLoader* loader = JsonLoader::_Instance;
    if (!loader || !loader->JsonDataModel || !loader->JsonDataModel->hasEntry())
        return Found::Nothing;
    out = loader->JsonDataModel->getApp();
    return out ? Found::Record : Found::NullEntry;
}

/// An id picked from the record; "" for a null entry, nothing without a document.
template <class Pick> std::optional<std::string> idFrom(Pick pick) {
    const app* a = nullptr;
    switch (lookUp(a)) {
    case Found::Nothing:
        return std::nullopt;
    case Found::NullEntry:
        return std::string();
    case Found::Record:
        break;
    }
    return pick(*a);
}

template <class Pick>
auto answer(Pick pick) -> std::optional<decltype(pick(*(const app*)nullptr))> {
    const app* a = nullptr;
    if (lookUp(a) != Found::Record) return std::nullopt;
    return pick(*a);
}

/// Steps a rotation position 1 -> 2 -> 3 -> 1, answering the position it was at.
int advance(int& position) {
    const int at = position;
    position = at % 3 + 1;
    return at;
}

const std::string& interOf(const app& a, int accountNo) {
    return accountNo == 2 ? a.admob2_inter : accountNo == 3 ? a.admob3_inter : a.admob1_inter;
}

} // namespace

void JsonAppConfig::onCreate() {
    Instance = this;
    object().keepOnLoad();
}

int JsonAppConfig::account(const std::string& adType) {
    if (adType == "ADMOB1") return 1;
    if (adType == "ADMOB2") return 2;
    if (adType == "ADMOB3") return 3;
    if (adType == "ADMOB-ALL") return 4;
    return 0;
}

std::optional<std::string> JsonAppConfig::getBannerId() {
    return idFrom([](const app& a) {
        const int n = account(a.ad_type);
        return n == 2 ? a.admob2_banner : n == 3 ? a.admob3_banner : a.admob1_banner;
    });
}

std::optional<std::string> JsonAppConfig::getInterId() {
    return idFrom([](const app& a) {
        const int n = account(a.ad_type);
        if (n == 4) return interOf(a, advance(whichShow));
        return interOf(a, n);
    });
}

std::optional<std::string> JsonAppConfig::getRewardId() {
    return idFrom([](const app& a) {
        const int n = account(a.ad_type);
        return n == 2 ? a.admob2_reward : n == 3 ? a.admob3_reward : a.admob_reward;
    });
}

std::optional<std::string> JsonAppConfig::getNativeId() {
    return idFrom([this](const app& a) {
        const int n = account(a.ad_type);
        if (n == 0) return a.admob1_native1;
        const int at = advance(whichShowNative);
        if (n == 2)
            return at == 1 ? a.admob2_native1 : at == 2 ? a.admob2_native2 : a.admob2_native3;
        if (n == 3)
            return at == 1 ? a.admob3_native1 : at == 2 ? a.admob3_native2 : a.admob3_native3;
        return at == 1 ? a.admob1_native1 : at == 2 ? a.admob1_native2 : a.admob1_native3;
    });
}

std::optional<bool> JsonAppConfig::ShowIntrGlobaly() {
    return answer([](const app& a) {
        static const std::pair<const char*, int> patterns[] = {
            {"ON", 1}, {"ON-OFF", 2}, {"ON-OFF-OFF", 3}, {"ON-ON-OFF", 4}};
        for (const auto& [text, status] : patterns)
            if (a.ad_count == text) JSONGlobalVariable::adStatus = status;
        const int status = JSONGlobalVariable::adStatus;
        bool show = true;
        if (status == 4) {
            if (JSONGlobalVariable::adCounter % 3 != 0 && !JSONGlobalVariable::intrToggle)
                show = false;
            else
                JSONGlobalVariable::intrToggle = !JSONGlobalVariable::intrToggle;
        } else if (status > 0) {
            show = JSONGlobalVariable::adCounter % status == 0;
        } // no pattern read yet: as "ON", rather than a division by zero
        eng::logError(show ? "ShowIntrGlobaly()-True" : "ShowIntrGlobaly()-False");
        ++JSONGlobalVariable::adCounter;
        return show;
    });
}

std::optional<bool> JsonAppConfig::App_Status() {
    return answer([](const app& a) { return a.app_status; });
}

std::optional<bool> JsonAppConfig::Ads_Status() {
    return answer([](const app& a) { return a.ad_status == "ON"; });
}

std::optional<bool> JsonAppConfig::NativeBanner() {
    return answer([](const app& a) { return a.native_banner == "NATIVE"; });
}

std::optional<bool> JsonAppConfig::Is_AppNewVersion() {
    return answer([](const app& a) {
        const std::string& text = eng::appVersion();
        int running = 0;
        const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), running);
        if (err != std::errc() || end != text.data() + text.size()) running = 0;
        if (running < a.app_version) return true;
        eng::logInfo("Already Updated App: " + std::to_string(a.app_version));
        return false;
    });
}

std::optional<std::string> JsonAppConfig::OpenAppUpdateUrl() {
    return answer([](const app& a) { return a.app_link; });
}

std::optional<std::string> JsonAppConfig::OpenRateAsURI() {
    return answer([](const app& a) { return a.app_link; });
}

std::optional<std::string> JsonAppConfig::OpenAppNotFoundUrl() {
    return answer([](const app& a) { return a.other_url; });
}

bool JsonAppConfig::internetConnectivity() {
    return eng::networkReachability() != eng::NetworkReachability::NotReachable;
}

void JsonAppConfig::TestIntr() {
    if (auto id = getInterId())
        eng::logError(kTestPrefix + *id + " : " + std::to_string(whichShow));
}

void JsonAppConfig::TestNative() {
    if (auto id = getNativeId())
        eng::logError(kTestPrefix + *id + " :   " + std::to_string(whichShowNative));
}

void JsonAppConfig::TestReward() {
    if (auto id = getRewardId()) eng::logError(kTestPrefix + *id);
}

void JsonAppConfig::TestBanner() {
    if (auto id = getBannerId()) eng::logError(kTestPrefix + *id);
}
