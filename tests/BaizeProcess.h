#pragma once
// Runs the game binary (or one of the repository's scripts) as a player's shell would, for the
// tests of the program as a whole.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct Outcome {
    int status = -1;
    std::string out; ///< standard output and standard error together
};

/// Runs the shell command `cmd`, its standard error joined to its standard output.
inline Outcome runCommand(const std::string& cmd) {
    Outcome r;
    if (FILE* p = ::popen((cmd + " 2>&1").c_str(), "r")) {
        std::array<char, 4096> buf;
        for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
            r.out.append(buf.data(), n);
        const int raw = ::pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return r;
}

/// Runs the game with `args`, feeding `script` on standard input.
inline Outcome baize(const std::string& args, const std::string& script = "",
                     const std::string& env = "") {
    namespace fs = std::filesystem;
    const fs::path in = fs::temp_directory_path() / ("baize-cli-" + std::to_string(::getpid()));
    std::ofstream(in) << script;
    const Outcome r = runCommand(env + " " + BAIZE_BINARY + " " + args + " < " + in.string());
    fs::remove(in);
    return r;
}
