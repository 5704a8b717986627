// What the renderer draws again: the quads of a frame against the frame last shown, reduced
// to what shows at the window's pixel size.
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/render/FrameChange.h"
#include "platform/render/Renderers.h"
#include "platform/render/TextCache.h"
#include "platform/render/UiPass.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/Ui.h"

#include <gtest/gtest.h>
#include <map>

using namespace eng;

namespace {

/// A table with a ball, a label and a radial clock, drawn through the real passes with an
/// atlas stand-in that gives every picture and every text a place of its own.
class ChangeFixture : public ::testing::Test {
  protected:
    Screen screen{1280, 720};
    Scene scene{"change"};
    Camera* camera = nullptr;
    SceneObject* ball = nullptr;
    UiText* label = nullptr;
    UiImage* clock = nullptr;
    FrameChange change;
    std::map<std::string, AtlasSlot> places;

    void SetUp() override {
        SceneObject& cam = scene.create("Main Camera");
        cam.setPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        SceneObject& felt = scene.create("Table");
        auto& quad = felt.add<MeshRenderer>();
        quad.shape = MeshRenderer::Shape::Quad;
        quad.radius = 4;
        quad.material.texture = "felt";
        ball = &scene.create("Ball");
        ball->setPosition({1, 1, -0.5f});
        ball->add<MeshRenderer>().radius = 0.25f;
        SceneObject& text = scene.create("Lives");
        text.add<UiRect>().place({0.5f, 0}, {0, 40}, {200, 40}); // top centre
        label = &text.add<UiText>();
        label->text = "6";
        SceneObject& pie = scene.create("Clock");
        pie.add<UiRect>().place({0, 1}, {140, -50}, {86, 86});
        clock = &pie.add<UiImage>();
        clock->fill = UiImage::Fill::Radial;
        clock->fillAmount = 0.8f;
    }

    const AtlasSlot* place(const std::string& key) {
        auto [it, fresh] = places.try_emplace(key);
        if (fresh) it->second.rect = Vec4(float(places.size()) / 64, 0, 1.0f / 64, 1.0f / 64);
        it->second.width = it->second.height = 32;
        return &it->second;
    }

    /// The pixels the next frame of the scene draws again.
    PixelBox frame() {
        QuadBatch batch;
        const ImageLookup images = [this](const std::string& n, const ImageNeed&) {
            return place("image:" + n);
        };
        buildWorldPass(scene, *camera, screen, images, batch);
        buildUiPass(
            scene, screen, images, [this](const TextRequest& r) { return place("text:" + r.text); },
            batch);
        return change.update(batch, screen, camera->background);
    }

    /// GL pixel (origin bottom left) of a world point.
    Vec2 glPixel(Vec3 w) const {
        const Vec2 p = camera->worldToScreen(w, screen);
        return {p.x, float(screen.height) - p.y};
    }
    static bool covers(const PixelBox& b, Vec2 p) {
        return p.x >= float(b.x0) && p.x < float(b.x1) && p.y >= float(b.y0) && p.y < float(b.y1);
    }
};

TEST_F(ChangeFixture, TheFirstFrameIsDrawnWholeAndAnUnchangedSceneNotAgain) {
    EXPECT_EQ(frame(), (PixelBox{0, 0, 1280, 720}));
    EXPECT_TRUE(frame().empty());
    EXPECT_TRUE(frame().empty());
    change.forget();
    EXPECT_EQ(frame(), (PixelBox{0, 0, 1280, 720})) << "a lost frame is drawn whole";
}

TEST_F(ChangeFixture, AMovedBallRedrawsWhereItWasAndWhereItIsOnly) {
    frame();
    const Vec3 from = ball->position(), to = from + Vec3(0.5f, 0, 0);
    ball->setPosition(to);
    const PixelBox box = frame();
    EXPECT_TRUE(covers(box, glPixel(from)));
    EXPECT_TRUE(covers(box, glPixel(to)));
    EXPECT_LT(box.width() * box.height(), 1280 * 720 / 20) << "a small part of the screen";
    EXPECT_FALSE(covers(box, glPixel({-3, -3, 0})));
    EXPECT_TRUE(frame().empty()) << "at rest again";

    // A turn of the ball shows on its texture; a move far below a pixel does not.
    ball->setEulerAngles({0, 20, 0});
    EXPECT_TRUE(covers(frame(), glPixel(to)));
    // A creep of a hundredth of a pixel a frame shows once per eighth of a pixel.
    const float pixel = 2 * camera->orthographicSize / float(screen.height);
    int redrawn = 0;
    for (int i = 0; i < 100; ++i) {
        ball->setPosition(to + Vec3(pixel * 0.01f * float(i + 1), 0, 0));
        redrawn += frame().empty() ? 0 : 1;
    }
    EXPECT_LE(redrawn, 9);
    EXPECT_GE(redrawn, 7);
}

TEST_F(ChangeFixture, ChangedOrRemovedTextRedrawsTheLabel) {
    frame();
    label->text = "5";
    const PixelBox box = frame();
    ASSERT_FALSE(box.empty());
    EXPECT_TRUE(covers(box, {640, 680})) << "the label at the top centre";
    EXPECT_LT(box.width(), 200);
    label->text = "";
    EXPECT_TRUE(covers(frame(), {640, 680})) << "a quad gone";
    label->text = "5";
    EXPECT_TRUE(covers(frame(), {640, 680})) << "a quad back";
    EXPECT_TRUE(frame().empty());
}

TEST_F(ChangeFixture, AClockRedrawsAsOftenAsItsPictureVisiblyChanges) {
    frame();
    // A turn clock running down a tenth of its fill in 200 frames. Its corners are about 61
    // pixels from its centre, 380 pixels around: its edge moves some 38 pixels.
    int redrawn = 0;
    for (int i = 0; i < 200; ++i) {
        clock->fillAmount -= 0.0005f;
        const PixelBox box = frame();
        if (box.empty()) continue;
        ++redrawn;
        EXPECT_LE(box.width(), 90);
        EXPECT_LE(box.height(), 90);
    }
    EXPECT_GE(redrawn, 30);
    EXPECT_LE(redrawn, 45);

    // Its colour fading by a tenth in 200 frames: some 26 levels of 8-bit colour.
    redrawn = 0;
    for (int i = 0; i < 200; ++i) {
        clock->color.g -= 0.0005f;
        redrawn += frame().empty() ? 0 : 1;
    }
    EXPECT_GE(redrawn, 20);
    EXPECT_LE(redrawn, 30);
}

TEST_F(ChangeFixture, ANewSizeOrBackgroundDrawsEverything) {
    frame();
    camera->background.r += 0.2f;
    EXPECT_EQ(frame(), (PixelBox{0, 0, 1280, 720}));
    screen = {800, 600};
    EXPECT_EQ(frame(), (PixelBox{0, 0, 800, 600}));
    EXPECT_TRUE(frame().empty());
}

} // namespace
