// The automation command `place` on the real game scene.
#include "platform/Automation.h"
#include "scenes/Game.h"
#include "table_fixture.h"

#include <sstream>

namespace {

class PlaceCommand : public TableFixture {
  protected:
    /// Runs the script; returns its exit status and what it printed.
    std::pair<int, std::string> script(const std::string& text) {
        eng::Automation automation(*engine, [this] {
            engine->frame(kFrame);
            return !engine->quitRequested();
        });
        registerGameCommands(automation);
        std::istringstream in(text);
        ::testing::internal::CaptureStdout();
        const int status = automation.run(in);
        return {status, ::testing::internal::GetCapturedStdout()};
    }
};

TEST_F(PlaceCommand, PutsTheBallAtRestWhereTheDumpShowsIt) {
    const auto [status, out] = script("level 1\nplace 1 0.5 -0.25\nframes 3\ndump\n");
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("{\"name\":\"1\",\"tag\":\"Ball\",\"active\":true,\"inPlay\":true,"
                       "\"position\":[0.5,-0.25,-0.5],\"velocity\":[0.0,0.0,0.0]}"),
              std::string::npos)
        << out;
}

TEST_F(PlaceCommand, RefusesWhatItCannotCarryOut) {
    const char* bad[] = {"place 9 0 0", "place 1 x 0", "place 1 0", "place 1 0 0 0",
                         "place WhiteBall 0 inf"};
    for (const char* line : bad) {
        makeEngine();
        EXPECT_EQ(script(std::string("level 1\n") + line + "\n").first, 2) << line;
    }
    // A ball on its way to the tray is out of play.
    makeEngine();
    EXPECT_EQ(script("level 1\nplace 1 5.6 2.2\nframes 3\nplace 1 0 0\n").first, 2);
}

} // namespace
