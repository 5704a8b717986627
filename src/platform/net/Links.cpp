/*
 * Turns a link into a web address or refuses it, then logs that address or passes it to
 * launchBrowser. openLink relies on browserAddress alone for the decision. The headless flag is
 * process-wide and read on each openLink call, so set it before opening links.
 */
#include "platform/net/Links.h"

#include "platform/Log.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <strings.h>

namespace eng {

namespace {

bool g_headless = false;

constexpr std::string_view kStoreWeb = "https://play.google.com/store/";

/// The rest of `text` after `prefix` (compared without case), or nothing.
std::optional<std::string_view> after(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size() || strncasecmp(text.data(), prefix.data(), prefix.size()) != 0)
        return std::nullopt;
    return text.substr(prefix.size());
}

/// No spaces, control characters or NULs: such a link is malformed or an attempt at a trick.
bool plainText(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        // Unsigned, so UTF-8 bytes of 0x80 and above pass even where char is signed and they would
        // compare as negative.
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
}

std::string storePage(std::string_view rest) {
    static constexpr std::pair<std::string_view, std::string_view> pages[] = {
        {"details?", "apps/details?"}, {"search?", "search?"}, {"dev?", "apps/dev?"}};
    // "details?id=X" leaves "id=X" and gives kStoreWeb + "apps/details?id=X"; a bare "details?"
    // matches but has no query, so the result is "".
    for (const auto& [store, web] : pages)
        if (auto query = after(rest, store); query && !query->empty())
            return std::string(kStoreWeb) + std::string(web) + std::string(*query);
    return {};
}

} // namespace

std::string browserAddress(const std::string& link) {
    if (!plainText(link)) return {};
    if (auto rest = after(link, "market://")) return storePage(*rest);
    for (std::string_view scheme : {"http://", "https://"})
        if (auto rest = after(link, scheme); rest && !rest->empty() && rest->front() != '/')
            return link;
    return {};
}

bool openLink(const std::string& link) {
    const std::string address = browserAddress(link);
    if (address.empty()) {
        logError("Refusing to open link: " + link);
        return false;
    }
    // Tested after the refusal, so headless runs still return false for bad links.
    if (g_headless) {
        logInfo("Would open link: " + address);
        return true;
    }
    logInfo("Opening link: " + address);
    return launchBrowser(address);
}

void setLinksHeadless(bool headless) {
    g_headless = headless;
}

} // namespace eng
