// baize: the game in a window, or headless on a simulated clock driven by a script.
#include "platform/Automation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "scenes/Game.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace {

struct Options {
    bool headless = false;
    std::optional<std::string> script;
    std::string dataDir;
    GameOptions game;
    unsigned seed = 1;
};

int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "baize: %s\n"
                 "usage: baize [--headless] [--script FILE|-] [--data-dir DIR] [--level N]\n"
                 "             [--autoplay] [--seed N]\n",
                 problem.c_str());
    return 2;
}

bool parse(int argc, char** argv, Options& o, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto number = [&](int& out) {
            auto v = value();
            if (!v) return false;
            try {
                size_t used = 0;
                out = std::stoi(*v, &used);
                return used == v->size();
            } catch (...) {
                return false;
            }
        };
        int n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.game.autoplay = true;
        } else if (a == "--script") {
            o.script = value();
            if (!o.script) return problem = "--script needs a file or -", false;
        } else if (a == "--data-dir") {
            auto v = value();
            if (!v) return problem = "--data-dir needs a directory", false;
            o.dataDir = *v;
        } else if (a == "--level") {
            if (!number(n) || n < 0) return problem = "--level needs a level number", false;
            o.game.startLevel = n;
        } else if (a == "--seed") {
            if (!number(n)) return problem = "--seed needs a number", false;
            o.seed = unsigned(n);
        } else {
            return problem = "unknown option " + a, false;
        }
    }
    if (o.dataDir.empty()) o.dataDir = eng::defaultDataDir();
    return true;
}

int runScript(eng::Automation& automation, const std::string& script) {
    if (script == "-") return automation.run(std::cin);
    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "baize: cannot read script %s\n", script.c_str());
        return 2;
    }
    return automation.run(in);
}

int runHeadless(eng::Engine& engine, const Options& o) {
    auto frame = [&engine] {
        engine.frame(1.0 / 60.0);
        return !engine.quitRequested();
    };
    eng::Automation automation(engine, frame);
    registerGameCommands(automation);
    startGame(engine, o.game);
    if (o.script) return runScript(automation, *o.script);
    while (frame()) {
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    std::string problem;
    if (!parse(argc, argv, o, problem)) return usage(problem);

    std::unique_ptr<eng::Engine> engine;
    try {
        engine = std::make_unique<eng::Engine>(eng::EngineOptions{o.dataDir, o.seed});
    } catch (const eng::PrefsError& e) {
        std::fprintf(stderr, "baize: %s\n", e.what());
        return 1;
    }
    registerGame(*engine, o.game);
    return runHeadless(*engine, o);
}
