// The window: size option, the message without a display, and the offscreen window that
// headless screenshots use.
#include "platform/Engine.h"
#include "platform/Window.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

using namespace eng;

namespace {

// Only a whole WIDTHxHEIGHT with two positive numbers is accepted; the refused rows cover a
// missing side, zero, a minus sign, a letter inside a number and a third part.
TEST(WindowSize, ParsesWidthByHeight) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {"1280x720", true, 1280, 720},
        {"800x1200", true, 800, 1200},
        {"1x1", true, 1, 1},
        {"1280", false, 0, 0},
        {"x720", false, 0, 0},
        {"1280x", false, 0, 0},
        {"0x720", false, 0, 0},
        {"-5x3", false, 0, 0},
        {"12a0x720", false, 0, 0},
        {"1280x720x3", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No accepted row can yield -1, so an output still at -1 was never written.
        int w = -1, h = -1;
        EXPECT_EQ(parseWindowSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        } else {
            EXPECT_EQ(w, -1) << "left alone on failure: " << c.text;
        }
    }
}

/// Sets environment variables for one test and puts the old values back.
class Environment {
  public:
    // The value is copied before unsetenv, since the pointer from getenv need not stay valid
    // afterwards. nullopt records that the name was absent, which differs from being set to an
    // empty value.
    void unset(const char* name) {
        if (const char* v = std::getenv(name))
            saved_.emplace_back(name, std::string(v));
        else
            saved_.emplace_back(name, std::nullopt);
        ::unsetenv(name);
    }
    // Entries are put back in the order saved, so unset a name once per object: a second call
    // would save nullopt, and that would be applied last.
    ~Environment() {
        for (auto& [name, value] : saved_)
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowOpen, WithoutADisplayFailsSayingSoAndPointsToHeadless) {
    Environment env;
    // SDL_VIDEODRIVER goes too, because it can select a driver that needs no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        env.unset(name);
    std::string error;
    EXPECT_EQ(Window::open(WindowOptions{}, error), nullptr);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(WindowOpen, OffscreenNeedsNoDisplayAndThePumpKeepsTheEngineScreen) {
    Environment env;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        env.unset(name);
    WindowOptions opts;
    opts.width = 320;
    opts.height = 200;
    opts.offscreen = true;
    std::string error;
    auto window = Window::open(opts, error);
    // Offscreen still needs OpenGL, so a machine without it skips the test before the null window
    // is used.
    if (!window) GTEST_SKIP() << "no OpenGL context can be created here: " << error;
    EXPECT_TRUE(window->offscreen());
    EXPECT_EQ(window->drawableSize().width, 320);
    EXPECT_EQ(window->drawableSize().height, 200);

    const auto dir =
        std::filesystem::temp_directory_path() / ("baize-window-" + std::to_string(::getpid()));
    {
        // The inner block destroys the engine before its data folder is removed.
        Engine engine(EngineOptions{dir.string()});
        // One pump gives the engine the window's 320x200 size, and true with no quit request means
        // the run goes on.
        EXPECT_TRUE(window->pump(engine));
        EXPECT_EQ(engine.screen().width, 320);
        EXPECT_EQ(engine.screen().height, 200);
        EXPECT_FALSE(engine.quitRequested());
    }
    std::filesystem::remove_all(dir);
}

} // namespace
