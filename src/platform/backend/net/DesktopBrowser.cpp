#include "platform/Log.h"
#include "platform/net/Links.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace eng {

bool launchBrowser(const std::string& address) {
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

} // namespace eng
