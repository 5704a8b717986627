// baize: the game in a window, or headless on a simulated clock driven by a script.
#include "platform/Automation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Window.h"
#include "platform/ads/Ads.h"
#include "platform/audio/Audio.h"
#include "platform/net/Http.h"
#include "platform/net/Links.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderBackend.h"
#include "scenes/Game.h"
#include "scenes/LevelData.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Options {
    bool headless = false;
    std::optional<std::string> script;
    std::string dataDir;
    GameOptions game;
    unsigned seed = 1;
    eng::WindowOptions window;
    eng::AdsSettings ads;
    bool adsShowSet = false;
    std::string caFile;
};

int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "baize: %s\n"
                 "usage: baize [--headless] [--script FILE|-] [--data-dir DIR] [--level N]\n"
                 "             [--autoplay] [--seed N] [--window WxH] [--fullscreen]\n"
                 "             [--config-url URL] [--ca-file FILE] [--ads-fill P]\n"
                 "             [--ads-latency S] [--ads-show S] [--ads-test] [--remote KEY=N]\n",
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
        auto decimal = [&](double& out, double lo) {
            auto v = value();
            if (!v) return false;
            try {
                size_t used = 0;
                out = std::stod(*v, &used);
                return used == v->size() && out >= lo;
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
        } else if (a == "--window") {
            auto v = value();
            if (!v || !eng::parseWindowSize(*v, o.window.width, o.window.height))
                return problem = "--window needs a size such as 1280x720", false;
        } else if (a == "--fullscreen") {
            o.window.fullscreen = true;
        } else if (a == "--seed") {
            if (!number(n)) return problem = "--seed needs a number", false;
            o.seed = unsigned(n);
        } else if (a == "--config-url") {
            auto v = value();
            if (!v) return problem = "--config-url needs an address", false;
            o.game.start.configUrl = *v;
        } else if (a == "--ca-file") {
            auto v = value();
            if (!v) return problem = "--ca-file needs a file", false;
            o.caFile = *v;
        } else if (a == "--ads-fill") {
            if (!decimal(o.ads.fill, 0) || o.ads.fill > 1)
                return problem = "--ads-fill needs a share from 0 to 1", false;
        } else if (a == "--ads-latency") {
            if (!decimal(o.ads.latency, 0)) return problem = "--ads-latency needs seconds", false;
        } else if (a == "--ads-show") {
            if (!decimal(o.ads.show, 0)) return problem = "--ads-show needs seconds", false;
            o.adsShowSet = true;
        } else if (a == "--ads-test") {
            o.game.start.adsTest = true;
        } else if (a == "--remote") {
            auto v = value();
            if (!v || !eng::parseRemoteSetting(*v))
                return problem = "--remote needs KEY=N with a whole number N", false;
        } else {
            return problem = "unknown option " + a, false;
        }
    }
    if (o.dataDir.empty()) o.dataDir = eng::defaultDataDir();
    if (o.game.start.configUrl.empty()) {
        const char* env = std::getenv("BAIZE_CONFIG_URL");
        o.game.start.configUrl = env && *env ? env : defaultConfigUrl();
    }
    if (o.caFile.empty())
        if (const char* env = std::getenv("BAIZE_CA_FILE")) o.caFile = env;
    // A shown ad waits for its close control in the window; headless runs cannot press it.
    if (!o.adsShowSet) o.ads.show = o.headless ? 3 : -1;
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

/// Runs the game until it quits, or the script when there is one.
int play(eng::Engine& engine, const Options& o, const std::function<bool()>& frame,
         eng::Automation& automation) {
    registerGameCommands(automation);
    startGame(engine, o.game);
    if (o.script) return runScript(automation, *o.script);
    while (frame()) {
    }
    return 0;
}

int runHeadless(eng::Engine& engine, const Options& o) {
    eng::setLinksHeadless(true);
    auto frame = [&engine] {
        // Headless time is simulated: a download takes none of it, so runs repeat exactly.
        engine.http().settle();
        engine.frame(1.0 / 60.0);
        return !engine.quitRequested();
    };
    eng::Automation automation(engine, frame);
    bool offscreen = false;
    automation.prepareScreenshot = [&engine, &offscreen] {
        if (offscreen) return;
        std::string why;
        auto renderer = eng::makeOffscreenRenderer(engine.screen(), &why);
        if (!renderer) throw eng::ScriptError("no offscreen renderer: " + why);
        engine.setRenderer(std::move(renderer));
        offscreen = true;
    };
    return play(engine, o, frame, automation);
}

int runWindow(eng::Engine& engine, eng::Window& window, const Options& o) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto frame = [&] {
        if (!window.pump(engine)) return false;
        const auto now = Clock::now();
        // A stall (a minimised window, a debugger) does not become a jump of game time.
        const double dt = std::min(0.1, std::chrono::duration<double>(now - last).count());
        last = now;
        engine.frame(dt);
        engine.render();
        window.swap();
        return !engine.quitRequested();
    };
    eng::Automation automation(engine, frame);
    return play(engine, o, frame, automation);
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
    std::unique_ptr<eng::Window> window;
    if (!o.headless) {
        std::string why;
        window = eng::Window::open(o.window, why);
        if (!window) {
            std::fprintf(stderr, "baize: %s\n", why.c_str());
            return 1;
        }
        engine->setRenderer(eng::makeWindowRenderer(*window));
        engine->setAudio(eng::makeMixerAudio());
    }
    engine->ads().configure(o.ads);
    if (!o.caFile.empty()) engine->http().setCaFile(o.caFile);
    try {
        registerGame(*engine, o.game);
    } catch (const LevelDataError& e) {
        std::fprintf(stderr, "baize: %s\n", e.what());
        return 1;
    }
    const int status = window ? runWindow(*engine, *window, o) : runHeadless(*engine, o);
    // The renderer draws into the window: it goes first.
    engine.reset();
    return status;
}
