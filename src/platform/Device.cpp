#include "platform/Device.h"

#include <charconv>
#include <ifaddrs.h>
#include <map>
#include <net/if.h>

namespace eng {

namespace {
std::map<std::string, int>& remoteSettings() {
    static std::map<std::string, int> settings;
    return settings;
}
} // namespace

const char* toString(ScreenOrientation orientation) {
    switch (orientation) {
    case ScreenOrientation::Unknown:
        return "Unknown";
    case ScreenOrientation::Portrait:
        return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
        return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
        return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
        return "LandscapeRight";
    case ScreenOrientation::AutoRotation:
        return "AutoRotation";
    }
    return "Unknown";
}

NetworkReachability networkReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
}

const std::string& appVersion() {
    static const std::string version = BAIZE_VERSION;
    return version;
}

void setRemoteSetting(const std::string& key, int value) {
    remoteSettings()[key] = value;
}

int remoteSettingInt(const std::string& key, int fallback) {
    auto it = remoteSettings().find(key);
    return it == remoteSettings().end() ? fallback : it->second;
}

bool parseRemoteSetting(const std::string& text) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    int value = 0;
    const char* first = text.data() + eq + 1;
    const char* last = text.data() + text.size();
    auto [end, err] = std::from_chars(first, last, value);
    if (err != std::errc() || end != last || first == last) return false;
    setRemoteSetting(text.substr(0, eq), value);
    return true;
}

} // namespace eng
