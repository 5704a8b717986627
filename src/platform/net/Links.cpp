#include "platform/net/Links.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <spawn.h>
#include <string_view>
#include <strings.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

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
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
}

std::string storePage(std::string_view rest) {
    static constexpr std::pair<std::string_view, std::string_view> pages[] = {
        {"details?", "apps/details?"}, {"search?", "search?"}, {"dev?", "apps/dev?"}};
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
    if (g_headless) {
        logInfo("Would open link: " + address);
        return true;
    }
    logInfo("Opening link: " + address);
    // xdg-open gets the address as one argument: no shell ever parses it.
    char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); err != 0) {
        logError("Cannot start xdg-open: " + std::string(std::strerror(err)));
        return false;
    }
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach(); // no zombie left behind
    return true;
}

void setLinksHeadless(bool headless) {
    g_headless = headless;
}

} // namespace eng
