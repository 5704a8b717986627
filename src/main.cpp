// baize: the game in a window, or headless on a simulated clock driven by a script.
#include "Usage.h"
#include "platform/Automation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Window.h"
#include "platform/audio/Audio.h"
#include "platform/net/Links.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/RenderBackend.h"
#include "scenes/Game.h"
#include "scenes/LevelData.h"

#include <algorithm>
#include <charconv>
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
    bool help = false;
    bool version = false;
};

int usage(const std::string& problem) {
    std::fprintf(stderr, "baize: %s\n%s", problem.c_str(), usageText().c_str());
    return 2;
}

/// The whole of `text` read as a number, or none.
template <typename T> std::optional<T> whole(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    T out{};
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, out);
    if (error != std::errc() || stop != end) return std::nullopt;
    return out;
}

bool parse(int argc, char** argv, Options& o, std::string& problem) {
    bool skillGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto number = [&](int& out) {
            const auto n = whole<int>(value());
            if (n) out = *n;
            return n.has_value();
        };
        auto fraction = [&](float& out) {
            const auto f = whole<float>(value());
            if (!f || !(*f >= 0 && *f <= 1)) return false;
            out = *f;
            return true;
        };
        int n = 0;
        if (a == "--help" || a == "--version") {
            (a == "--help" ? o.help : o.version) = true;
            return true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.game.autoplay = true;
        } else if (a == "--autoplay-skill") {
            if (!fraction(o.game.autoplaySkill))
                return problem = "--autoplay-skill needs a skill from 0 to 1", false;
            skillGiven = true;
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
        } else if (a == "--show-fps") {
            o.game.showFrameRate = true;
        } else if (a == "--seed") {
            if (!number(n)) return problem = "--seed needs a number", false;
            o.seed = unsigned(n);
        } else {
            return problem = "unknown option " + a, false;
        }
    }
    if (skillGiven && !o.game.autoplay)
        return problem = "--autoplay-skill goes with --autoplay", false;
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
    if (o.help || o.version) {
        std::fputs((o.help ? helpText() : versionText() + "\n").c_str(), stdout);
        return 0;
    }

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
