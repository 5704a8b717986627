// The scrolling list and grid: cells in order, a drag that begins inside scrolls, within
// the content's bounds.
#include "TestDir.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScroll.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

// Drives a scrolling view through a real engine, feeding it pointer events and reading back cell
// positions and the scroll offset. Each test calls build() first, since that registers and loads
// the scene whose builder fills in the view and scroll pointers. drag() then moves the content,
// and cellOf() reports where a child ended up on screen.
class UiScrolling : public ::testing::Test {
  protected:
    std::filesystem::path dir = freshTestDir("baize-scroll-");
    // Members initialise in declaration order, so dir has to stay above this line.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(EngineOptions{dir.string()});
    UiScroll* scroll = nullptr;
    SceneObject* view = nullptr;

    void build(bool horizontal, int lines, int items) {
        engine->registerScene("S", [=, this](Scene& scene) {
            view = &scene.create("view");
            auto& r = view->add<UiRect>();
            r.place({0, 0}, {300, 200}, {600, 400}); // (0, 0) to (600, 400) on 1280x720
            scroll = &view->add<UiScroll>();
            scroll->horizontal = horizontal;
            scroll->lines = lines;
            scroll->cell = {100, 100};
            scroll->spacing = {10, 10};
            scroll->padding = 0;
            for (int i = 0; i < items; ++i)
                scene.create("item" + std::to_string(i), view).add<UiRect>();
        });
        engine->loadScene("S");
        engine->frame(1.0 / 60);
    }
    // Valid only after build(), with i below its item count; the index relies on children keeping
    // creation order.
    Rect cellOf(int i) {
        return view->children()[size_t(i)]->get<UiRect>()->screenRect(engine->screen());
    }
    // Each event gets its own frame, so press, move and release are handled as separate steps.
    void drag(Vec2 from, Vec2 to) {
        engine->input().push(Input::EventKind::Down, from);
        engine->frame(1.0 / 60);
        engine->input().push(Input::EventKind::Move, to);
        engine->frame(1.0 / 60);
        engine->input().push(Input::EventKind::Up, to);
        engine->frame(1.0 / 60);
    }
    void TearDown() override {
        // The engine was given this directory, so it is destroyed before the directory is removed.
        engine.reset();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(UiScrolling, AGridFillsRowsAndScrollsDown) {
    build(false, 2, 9); // 5 rows of 110: 540 tall in a 400 tall view
    EXPECT_TRUE(view->get<UiRect>()->clipChildren);
    EXPECT_FLOAT_EQ(cellOf(1).x, 110);
    EXPECT_FLOAT_EQ(cellOf(1).y, 0);
    EXPECT_FLOAT_EQ(cellOf(2).y, 110);
    // Five 100 tall cells and four gaps of 10 make 540, less the 400 view.
    EXPECT_FLOAT_EQ(scroll->maxOffset(), 140);
    drag({50, 300}, {50, 250});
    EXPECT_FLOAT_EQ(scroll->offset(), 50);
    EXPECT_FLOAT_EQ(cellOf(0).y, -50);
    // 50 + 300 would be 350, so the offset stops at 140.
    drag({50, 300}, {50, 0});
    EXPECT_FLOAT_EQ(scroll->offset(), 140) << "no further than the content";
    // x = 700 lies past the right edge at 600; inside, this downward drag would reduce the offset.
    drag({700, 300}, {700, 600});
    EXPECT_FLOAT_EQ(scroll->offset(), 140) << "a drag outside the view leaves it";
}

TEST_F(UiScrolling, AStripScrollsSideways) {
    build(true, 1, 8); // 8 cells of 110 across a 600 wide view
    EXPECT_FLOAT_EQ(cellOf(3).x, 330);
    EXPECT_FLOAT_EQ(cellOf(3).y, 0);
    drag({300, 50}, {100, 50});
    EXPECT_FLOAT_EQ(scroll->offset(), 200);
    // 200 - 400 would be -200, so the offset stops at 0.
    drag({100, 50}, {500, 50});
    EXPECT_FLOAT_EQ(scroll->offset(), 0) << "not before the first cell";
}

} // namespace
