// Screen and world conversion of the orthographic camera at several window shapes.
#include "platform/Camera.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

class CameraScreens : public ::testing::TestWithParam<Screen> {
  protected:
    Scene scene{"camera"};
    Camera* cam = nullptr;
    void SetUp() override {
        SceneObject& o = scene.create("Main Camera");
        // Off the origin on both axes, so a conversion that forgets the camera's position fails.
        o.setPosition({1.5f, -2, -10});
        cam = &o.add<Camera>();
        cam->orthographicSize = 4;
    }
};

TEST_P(CameraScreens, ScreenCornersAndCentreMapToTheViewEdges) {
    const Screen s = GetParam();
    const float aspect = float(s.width) / float(s.height);
    // orthographicSize is half the view's height, and the width follows the window: 1280x720 gives
    // about 7.11 by 4, and 1080x2160 gives 2 by 4.
    const Vec2 h = cam->halfExtents(s);
    EXPECT_FLOAT_EQ(h.y, 4);
    EXPECT_FLOAT_EQ(h.x, 4 * aspect);

    const Vec3 centre = cam->screenToWorld({s.width / 2.0f, s.height / 2.0f}, 0, s);
    EXPECT_NEAR(centre.x, 1.5f, 1e-4f);
    EXPECT_NEAR(centre.y, -2, 1e-4f);
    // At 1280x720 this corner is about (-5.61, 2). The depth passed in comes back unchanged as z.
    const Vec3 topLeft = cam->screenToWorld({0, 0}, 0.5f, s);
    EXPECT_NEAR(topLeft.x, 1.5f - h.x, 1e-4f);
    EXPECT_NEAR(topLeft.y, -2 + h.y, 1e-4f) << "screen y runs down, world y up";
    EXPECT_FLOAT_EQ(topLeft.z, 0.5f);
    const Vec3 bottomRight = cam->screenToWorld({float(s.width), float(s.height)}, 0, s);
    EXPECT_NEAR(bottomRight.x, 1.5f + h.x, 1e-4f);
    EXPECT_NEAR(bottomRight.y, -2 - h.y, 1e-4f);
}

TEST_P(CameraScreens, WorldToScreenUndoesScreenToWorld) {
    const Screen s = GetParam();
    // The allowed error grows with the window, to 1.28 pixels across for 1280, because float
    // rounding grows with the coordinates.
    for (Vec2 p : {Vec2(0, 0), Vec2(s.width * 0.25f, s.height * 0.8f), Vec2(s.width, s.height)}) {
        const Vec2 back = cam->worldToScreen(cam->screenToWorld(p, -3, s), s);
        EXPECT_NEAR(back.x, p.x, 1e-3f * std::max(1, s.width));
        EXPECT_NEAR(back.y, p.y, 1e-3f * std::max(1, s.height));
    }
    // The depth of a world point does not move it on screen.
    EXPECT_EQ(cam->worldToScreen({3, 1, -5}, s), cam->worldToScreen({3, 1, 7}, s));
}

// The shapes run from wide to upright, with a single pixel as the smallest.
INSTANTIATE_TEST_SUITE_P(Shapes, CameraScreens,
                         ::testing::Values(Screen{1024, 768}, Screen{1280, 720}, Screen{2560, 1080},
                                           Screen{1, 1}, Screen{1080, 2160}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined by an x, as in 1280x720.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
