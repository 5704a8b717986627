// The GL renderer on SDL's offscreen driver: a small table scene drawn and read back as PNG.
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/Image.h"
#include "platform/render/Renderers.h"
#include "platform/render/Textures.h"
#include "platform/ui/Ui.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace eng;

namespace {

const Color kFelt{0.1f, 0.5f, 0.2f, 1};
const Color kLine{1, 0.9f, 0.1f, 1};
const Color kPanel{0.8f, 0.1f, 0.1f, 1};
const Color kBackground{0.05f, 0.06f, 0.07f, 1};
constexpr float kBallRadius = 0.5f;

/// A ball picture whose middle band of longitudes (the side facing the viewer when the ball
/// is not turned) is blue and the rest white.
Image ballPicture() {
    Image img(64, 32, packColor({1, 1, 1, 1}));
    for (int y = 0; y < img.height; ++y)
        for (int x = 24; x < 40; ++x)
            img.at(x, y) = packColor({0.1f, 0.2f, 0.9f, 1});
    return img;
}

Color read(const Image& img, Vec2 p) {
    return unpackColor(img.at(int(p.x), int(p.y)));
}

bool near(const Color& a, const Color& b, float tol = 0.06f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

class OffscreenRender : public ::testing::Test {
  protected:
    Screen screen{320, 180};
    std::unique_ptr<RenderBackend> renderer;
    Textures textures;
    Scene scene{"render"};
    Camera* camera = nullptr;
    SceneObject* ball = nullptr;
    std::filesystem::path png = std::filesystem::temp_directory_path() /
                                ("baize-render-" + std::to_string(::getpid()) + ".png");

    void SetUp() override {
        std::string why;
        renderer = makeOffscreenRenderer(screen, &why);
        if (!renderer) GTEST_SKIP() << "no OpenGL context can be created here: " << why;
        textures.add("ball", ballPicture);

        SceneObject& cam = scene.create("Main Camera");
        cam.setPosition({0, 0, -10});
        camera = &cam.add<Camera>();
        camera->background = kBackground;

        SceneObject& felt = scene.create("Table");
        auto& quad = felt.add<MeshRenderer>();
        quad.shape = MeshRenderer::Shape::Quad;
        quad.radius = 3;
        quad.material.color = kFelt;

        SceneObject& b = scene.create("Ball");
        b.setPosition({2, 1, -0.5f});
        auto& mesh = b.add<MeshRenderer>();
        mesh.radius = kBallRadius;
        mesh.material.texture = "ball";
        ball = &b;

        // In front of the table (smaller z is nearer), listed before it.
        SceneObject& aim = scene.create("Aim");
        auto& line = aim.add<LineRenderer>();
        line.points = {{-3, -2, -3}, {3, -2, -3}};
        line.width = 0.3f;
        line.material.color = kLine;
        scene.create("Felt2"); // an object with nothing to draw

        SceneObject& panel = scene.create("Panel");
        panel.add<UiRect>().place({0, 0}, {60, 60}, {100, 100});
        panel.add<UiImage>().color = kPanel;
    }
    void TearDown() override { std::filesystem::remove(png); }

    Image shoot() {
        renderer->draw(scene, textures, screen);
        EXPECT_TRUE(renderer->screenshot(png.string()));
        std::ifstream in(png, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return decodeImage(bytes.str());
    }
    Vec2 pixel(Vec3 world) const { return camera->worldToScreen(world, screen); }
};

TEST_F(OffscreenRender, DrawsTheTableBallLineAndUiAtTheirPixels) {
    const Image img = shoot();
    ASSERT_EQ(img.width, screen.width);
    ASSERT_EQ(img.height, screen.height);

    EXPECT_TRUE(near(read(img, {2, 178}), kBackground));
    EXPECT_TRUE(near(read(img, pixel({-2, 2, 0})), kFelt));
    EXPECT_TRUE(near(read(img, pixel({0, -2, 0})), kLine)) << "the line is nearer than the felt";
    const float uiK = uiScale(screen);
    EXPECT_TRUE(near(read(img, {60 * uiK, 60 * uiK}), kPanel));

    // The ball: shaded (lit side brighter than the shadowed side), blue in the middle, and
    // round: just outside its radius the felt shows again.
    const Vec2 c = pixel(ball->position());
    const float rPx = pixel({kBallRadius, 0, 0}).x - pixel({0, 0, 0}).x;
    const Color centre = read(img, c);
    EXPECT_GT(centre.b, centre.r + 0.3f);
    const Color lit = read(img, c + Vec2(-rPx * 0.5f, -rPx * 0.5f));
    const Color dark = read(img, c + Vec2(rPx * 0.6f, rPx * 0.6f));
    EXPECT_GT(lit.r + lit.g + lit.b, dark.r + dark.g + dark.b + 0.3f);
    EXPECT_TRUE(near(read(img, c + Vec2(rPx * 0.8f, -rPx * 0.8f)), kFelt));
    // Flat quads, the ball, flat quads again: one call per change of shader program.
    EXPECT_EQ(renderer->drawCalls(), 3);
}

TEST_F(OffscreenRender, TheBallTextureTurnsWithTheBall) {
    ball->setEulerAngles({0, 180, 0});
    const Image img = shoot();
    const Color centre = read(img, pixel(ball->position()));
    EXPECT_GT(centre.r, 0.6f) << "the white back of the ball faces the viewer";
    EXPECT_GT(centre.g, 0.6f);
}

TEST_F(OffscreenRender, ScreenshotBeforeAnyFrameFails) {
    EXPECT_FALSE(renderer->screenshot(png.string()));
    EXPECT_FALSE(std::filesystem::exists(png));
}

} // namespace
