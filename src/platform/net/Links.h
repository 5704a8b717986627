#pragma once
// Opening web and store links in the desktop's browser, started without a shell.
#include <string>

namespace eng {

/// The address handed to the browser: an http or https link as it is, a store link
/// ("market://details?id=X", "market://search?q=Y", "market://dev?id=Z") as the store's web
/// page; "" for anything else (files, scripts, other schemes, malformed links).
std::string browserAddress(const std::string& link);
/// Opens the link in the browser (see browserAddress). A refused link is logged as an error;
/// false when refused or when the browser could not be started.
bool openLink(const std::string& link);
/// Hands an address that browserAddress gave to the system's browser (the backend's part: a
/// new tab in the browser build, xdg-open on the desktop); false when it could not.
bool launchBrowser(const std::string& address);
/// Headless runs only log the address they would open.
void setLinksHeadless(bool headless);

} // namespace eng
