#include "platform/net/Links.h"

#include "platform/Log.h"

#include <algorithm>
#include <cstring>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace eng {

namespace {

bool g_headless = false;

constexpr const char* kStoreWeb = "https://play.google.com/store/";

/// The rest of `link` after `scheme` (compared without case), or nullptr.
const char* after(const std::string& link, const char* scheme) {
    const size_t n = std::strlen(scheme);
    return link.size() >= n && strncasecmp(link.c_str(), scheme, n) == 0 ? link.c_str() + n
                                                                         : nullptr;
}

/// No spaces, control characters or NULs: such a link is malformed or an attempt at a trick.
bool plainText(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7f;
    });
}

std::string storePage(const char* rest) {
    static const std::pair<const char*, const char*> pages[] = {
        {"details?", "apps/details?"}, {"search?", "search?"}, {"dev?", "apps/dev?"}};
    for (const auto& [store, web] : pages)
        if (const char* query = after(rest, store); query && *query)
            return kStoreWeb + std::string(web) + query;
    return {};
}

} // namespace

std::string browserAddress(const std::string& link) {
    if (!plainText(link)) return {};
    if (const char* rest = after(link, "market://")) return storePage(rest);
    for (const char* scheme : {"http://", "https://"})
        if (const char* rest = after(link, scheme); rest && *rest && *rest != '/') return link;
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
