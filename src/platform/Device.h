#pragma once
// What the game asks of the device it runs on: the screen orientation's names, the
// application's version text, network reachability and the platform's remote settings.
#include <string>

namespace eng {

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};
/// The orientation's name as log lines print it ("Portrait", "LandscapeLeft", ...).
const char* toString(ScreenOrientation orientation);

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};
/// Local area when any network interface other than the loopback is up.
NetworkReachability networkReachability();

/// The application's version text, such as "1.0".
const std::string& appVersion();

/// The platform's remote settings: integers by key, given on the command line.
void setRemoteSetting(const std::string& key, int value);
/// The setting, or `fallback` when there is none of that key.
int remoteSettingInt(const std::string& key, int fallback = 0);
/// Reads "KEY=N" into a setting; false when it is not of that form.
bool parseRemoteSetting(const std::string& text);

} // namespace eng
