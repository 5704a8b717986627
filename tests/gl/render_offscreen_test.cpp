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
#include <ostream>
#include <sstream>
#include <unistd.h>

using namespace eng;

namespace {

// Builds small scenes by hand, draws them with the offscreen renderer and checks single pixels of
// the picture read back. The base fixture owns the renderer, textures and scene, and its shoot()
// takes them through draw, screenshot and PNG decoding. One branch of fixtures adds a camera and
// world objects, another places only UI boxes, and a parameterised one settles which of two
// sprites ends on top. The plain colours lie far apart, so a tolerance tells them from each other
// in spite of rounding.
const Color kFelt{0.1f, 0.5f, 0.2f, 1};
const Color kLine{1, 0.9f, 0.1f, 1};
const Color kPanel{0.8f, 0.1f, 0.1f, 1};
const Color kBackground{0.05f, 0.06f, 0.07f, 1};
constexpr float kBallRadius = 0.5f;

/// A ball picture whose middle band of longitudes (the side facing the viewer when the ball
/// is not turned) is blue and the rest white.
Image ballPicture(float) {
    // The blue columns 24 to 39 are 16 of 64, a quarter of the way round (90 degrees) centred on
    // column 32. A half turn therefore brings white to the front. The float argument is ignored:
    // the picture has the same size whatever is asked for.
    Image img(64, 32, packColor({1, 1, 1, 1}));
    for (int y = 0; y < img.height; ++y)
        for (int x = 24; x < 40; ++x)
            img.at(x, y) = packColor({0.1f, 0.2f, 0.9f, 1});
    return img;
}

// Cuts off fractions and does not clamp, so the caller must pass a point inside the picture.
Color read(const Image& img, Vec2 p) {
    return unpackColor(img.at(int(p.x), int(p.y)));
}

// Each channel must be within the tolerance on its own; alpha is ignored. The default 0.06 is
// about 15 steps of an 8-bit channel.
bool near(const Color& a, const Color& b, float tol = 0.06f) {
    return std::abs(a.r - b.r) < tol && std::abs(a.g - b.g) < tol && std::abs(a.b - b.b) < tol;
}

/// An offscreen renderer, a scene and a way to read back what was drawn.
class OffscreenScene : public ::testing::Test {
  protected:
    Screen screen{320, 180}; ///< UI scale 0.25
    std::unique_ptr<RenderBackend> renderer;
    Textures textures;
    Scene scene{"render"};
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's picture.
    std::filesystem::path png = std::filesystem::temp_directory_path() /
                                ("baize-render-" + std::to_string(::getpid()) + ".png");

    void SetUp() override {
        std::string why;
        renderer = makeOffscreenRenderer(screen, &why);
        if (!renderer) GTEST_SKIP() << "no OpenGL context can be created here: " << why;
    }
    void TearDown() override { std::filesystem::remove(png); }

    Image shoot() {
        renderer->draw(scene, textures, screen);
        // This is an EXPECT because ASSERT returns without a value and cannot be used in a
        // function that returns an image.
        EXPECT_TRUE(renderer->screenshot(png.string()));
        std::ifstream in(png, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return decodeImage(bytes.str());
    }
};

class OffscreenRender : public OffscreenScene {
  protected:
    // Both pointers refer to things the scene owns; they stay null when SetUp is skipped.
    Camera* camera = nullptr;
    SceneObject* ball = nullptr;

    void SetUp() override {
        OffscreenScene::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // scene would still be built here.
        if (IsSkipped()) return;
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

        // The centre lies one radius, 0.5, in front of the table's plane at z = 0, so the ball
        // just touches it.
        SceneObject& b = scene.create("Ball");
        b.setPosition({2, 1, -0.5f});
        auto& mesh = b.add<MeshRenderer>();
        mesh.radius = kBallRadius;
        mesh.material.texture = "ball";
        ball = &b;

        // In front of the table (smaller z is nearer), listed after the ball.
        SceneObject& aim = scene.create("Aim");
        auto& line = aim.add<LineRenderer>();
        line.points = {{-3, -2, -3}, {3, -2, -3}};
        line.width = 0.3f;
        line.material.color = kLine;

        // A square of 100 reference pixels centred on (60, 60), so it spans 10 to 110, which at UI
        // scale 0.25 is 2.5 to 27.5 on the screen.
        SceneObject& panel = scene.create("Panel");
        panel.add<UiRect>().place({0, 0}, {60, 60}, {100, 100});
        panel.add<UiImage>().color = kPanel;
    }
    Vec2 pixel(Vec3 world) const { return camera->worldToScreen(world, screen); }
};

TEST_F(OffscreenRender, DrawsTheTableBallLineAndUiAtTheirPixels) {
    const Image img = shoot();
    ASSERT_EQ(img.width, screen.width);
    ASSERT_EQ(img.height, screen.height);

    // Near the bottom left corner of the 320 by 180 picture, outside the table, where only the
    // camera's background shows.
    EXPECT_TRUE(near(read(img, {2, 178}), kBackground));
    EXPECT_TRUE(near(read(img, pixel({-2, 2, 0})), kFelt));
    // The point is projected from z = 0 although the line lies at z = -3, so the check relies on
    // depth not shifting a point on the screen.
    EXPECT_TRUE(near(read(img, pixel({0, -2, 0})), kLine)) << "the line is nearer than the felt";
    const float uiK = uiScale(screen);
    EXPECT_TRUE(near(read(img, {60 * uiK, 60 * uiK}), kPanel));

    // The ball: shaded (lit side brighter than the shadowed side), blue in the middle, and
    // round: just outside its radius the felt shows again.
    const Vec2 c = pixel(ball->position());
    // The ball's radius in pixels, measured by projecting two points one radius apart.
    const float rPx = pixel({kBallRadius, 0, 0}).x - pixel({0, 0, 0}).x;
    const Color centre = read(img, c);
    EXPECT_GT(centre.b, centre.r + 0.3f);
    // Both samples lie on the ball: 0.5 on each axis is 0.71 of a radius from the centre, towards
    // the upper left, and 0.6 is 0.85, towards the lower right. The felt sample below uses 0.8,
    // which is 1.13 radii and so just outside.
    const Color lit = read(img, c + Vec2(-rPx * 0.5f, -rPx * 0.5f));
    const Color dark = read(img, c + Vec2(rPx * 0.6f, rPx * 0.6f));
    EXPECT_GT(lit.r + lit.g + lit.b, dark.r + dark.g + dark.b + 0.3f);
    EXPECT_TRUE(near(read(img, c + Vec2(rPx * 0.8f, -rPx * 0.8f)), kFelt));
    // Flat quads, the ball, flat quads again: one call per change of shader program.
    EXPECT_EQ(renderer->drawCalls(), 3);
}

TEST_F(OffscreenRender, DrawsAgainOnlyWhatChangedAndTheKeptFrameMatchesAWholeDrawing) {
    // draw() returns whether it drew anything. The first call has to, and the second, with the
    // scene untouched, must not.
    EXPECT_TRUE(renderer->draw(scene, textures, screen));
    EXPECT_FALSE(renderer->draw(scene, textures, screen)) << "nothing changed";
    // The ball moves from (2, 1) to (0.5, 0.5), so the kept frame must both restore the felt where
    // it stood and draw it at its new place.
    ball->setPosition(ball->position() + Vec3(-1.5f, -0.5f, 0));
    ball->setEulerAngles({0, 40, 0});
    scene.find("Panel")->get<UiImage>()->color = kLine;
    const Image part = shoot();
    // Without this the second picture would be the kept frame again and the comparison would prove
    // nothing.
    renderer->invalidate();
    const Image whole = shoot();
    // The loop below indexes both pictures by the first one's size, so a mismatch has to stop the
    // test here.
    ASSERT_EQ(part.pixels.size(), whole.pixels.size());
    size_t differ = 0;
    for (size_t i = 0; i < part.pixels.size(); ++i)
        differ += part.pixels[i] != whole.pixels[i] ? 1 : 0;
    EXPECT_EQ(differ, 0u) << "pixels that differ from a drawing of the whole frame";
}

TEST_F(OffscreenRender, TheBallTextureTurnsWithTheBall) {
    // The blue band reaches 45 degrees to either side of its middle, so after a half turn the
    // centre is well inside the white. Blue would give a red value of about 0.1, far below the
    // limit of 0.6.
    ball->setEulerAngles({0, 180, 0});
    const Image img = shoot();
    const Color centre = read(img, pixel(ball->position()));
    EXPECT_GT(centre.r, 0.6f) << "the white back of the ball faces the viewer";
    EXPECT_GT(centre.g, 0.6f);
}

TEST_F(OffscreenRender, EdgesAtAnAngleFadeOverAPixelWithoutBlurring) {
    // A turned table and a steep line: without faded edges each crossing would be a hard
    // step from one colour to the other; blurred, it would take several pixels.
    scene.find("Table")->setEulerAngles({0, 0, 30});
    scene.find("Aim")->get<LineRenderer>()->points = {{-2, -2.5f, -3}, {1, 2.5f, -3}};
    // The ball's shaded colours would otherwise count as pixels between two colours.
    scene.find("Ball")->setActive(false);
    const Image img = shoot();
    auto inBetween = [](const Color& c, const Color& a, const Color& b) {
        return !near(c, a, 0.1f) && !near(c, b, 0.1f);
    };
    int tableEdges = 0, lineEdges = 0, blurred = 0;
    // Samples 25 rows, from 40 to 136. Starting at 40 also stays clear of the UI panel, which ends
    // at about row 27 and whose red would count as one long blurred run.
    for (int y = 40; y < 140; y += 4) {
        int run = 0;
        // The first and last columns are left out because each pixel is compared with both
        // neighbours.
        for (int x = 1; x < img.width - 1; ++x) {
            const Color c = unpackColor(img.at(x, y));
            const Color l = unpackColor(img.at(x - 1, y)), r = unpackColor(img.at(x + 1, y));
            // A crossing counts only when one neighbour is plain felt, the other plain background
            // or line, and the pixel between them is neither. That is a fade exactly one pixel
            // wide; a hard step or a wider blur adds nothing.
            const bool felt = near(l, kFelt, 0.1f) || near(r, kFelt, 0.1f);
            if (felt && (near(l, kBackground, 0.1f) || near(r, kBackground, 0.1f)) &&
                inBetween(c, kFelt, kBackground))
                ++tableEdges;
            if (felt && (near(l, kLine, 0.1f) || near(r, kLine, 0.1f)) &&
                inBetween(c, kFelt, kLine))
                ++lineEdges;
            // Counts consecutive pixels that match none of felt, background and line. Only those
            // past the third add to the total, so a run of five adds two.
            run = inBetween(c, kFelt, kBackground) && inBetween(c, kFelt, kLine) ? run + 1 : 0;
            blurred += run > 3 ? 1 : 0;
        }
    }
    EXPECT_GE(tableEdges, 12) << "rows whose crossing of the table's edge is partly covered";
    EXPECT_GE(lineEdges, 12) << "rows whose crossing of the line's sides is partly covered";
    EXPECT_EQ(blurred, 0) << "pixels in runs of more than three between two colours";
}

TEST_F(OffscreenRender, ScreenshotBeforeAnyFrameFails) {
    // With no frame drawn, the call must report failure and also leave no file behind.
    EXPECT_FALSE(renderer->screenshot(png.string()));
    EXPECT_FALSE(std::filesystem::exists(png));
}

// Two sprites at the same place, each with a sorting layer, an order within it and a depth, and
// whether the first must hide the second. Smaller z is nearer to the camera.
struct Overlap {
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Overlap.
void PrintTo(const Overlap& o, std::ostream* os) {
    *os << o.layerA << "/" << o.orderA << "/z" << o.zA << " vs " << o.layerB << "/" << o.orderB
        << "/z" << o.zB;
}

class OffscreenSorting : public OffscreenScene, public ::testing::WithParamInterface<Overlap> {};

TEST_P(OffscreenSorting, LayerThenOrderThenDepthDecideWhatIsOnTop) {
    const Overlap o = GetParam();
    SceneObject& cam = scene.create("Main Camera");
    cam.setPosition({0, 0, -10});
    cam.add<Camera>();
    // Both sprites are centred on the origin and so cover the middle of the picture, (160, 90). A
    // is always created before B, which matters when all else is equal.
    auto sprite = [&](const char* name, const char* layer, int order, float z, Color c) {
        SceneObject& obj = scene.create(name);
        obj.setPosition({0, 0, z});
        auto& s = obj.add<SpriteRenderer>();
        s.size = {4, 4};
        s.color = c;
        s.sorting = {layer, order};
    };
    sprite("A", o.layerA, o.orderA, o.zA, {1, 0, 0, 1});
    sprite("B", o.layerB, o.orderB, o.zB, {0, 0, 1, 1});
    const Color top = read(shoot(), {160, 90});
    EXPECT_TRUE(near(top, o.aOnTop ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1}));
}

// In turn: the layer beats a higher order and a nearer depth; the order beats depth; with layer
// and order equal, the smaller z wins; in a full tie the sprite created later wins; an unknown
// layer name draws above "Background", even though the other sprite is created later.
INSTANTIATE_TEST_SUITE_P(Cases, OffscreenSorting,
                         ::testing::Values(Overlap{"Foreground", 0, 5, "Table", 10, -5, true},
                                           Overlap{"Table", 2, 5, "Table", 1, -5, true},
                                           Overlap{"Table", 1, 1, "Table", 1, -1, false},
                                           Overlap{"Table", 1, 1, "Table", 1, 1, false},
                                           Overlap{"no such layer", 0, 0, "Background", 0, 0,
                                                   true}));

class OffscreenUi : public OffscreenScene {
  protected:
    const Color kInk{0.9f, 0.6f, 0.1f, 1};
    // What shows where no image is drawn: these scenes have no camera to give a background colour.
    const Color kBlack{0, 0, 0, 1};
    /// A rectangle of reference pixels (x, y, w, h) from the top left; here the UI scale is
    /// 0.25, so one reference pixel is a quarter of a screen pixel.
    SceneObject& box(const std::string& name, Rect r) {
        // place() is given the centre and the size, so the corner is converted: {40, 40, 400, 80}
        // is centred on (240, 80).
        SceneObject& o = scene.create(name);
        o.add<UiRect>().place({0, 0}, {r.x + r.w / 2, r.y + r.h / 2}, {r.w, r.h});
        return o;
    }
    UiImage& image(const std::string& name, Rect r) {
        UiImage& img = box(name, r).add<UiImage>();
        img.color = kInk;
        return img;
    }
    /// Screen pixel of a reference point.
    Vec2 at(float x, float y) const { return Vec2(x, y) * uiScale(screen); }
};

TEST_F(OffscreenUi, FillAmountsAndRoundedCornersCutTheImage) {
    // The bar spans x from 40 to 440, so half filled it ends at 240: the sample at 140 is inside
    // and the one at 340 beyond.
    UiImage& bar = image("bar", {40, 40, 400, 80});
    bar.fill = UiImage::Fill::Horizontal;
    bar.fillAmount = 0.5f;
    // The pie's centre is (700, 140), so the three samples below fall in its upper right, upper
    // left and lower right quarters, and only the first may be filled.
    UiImage& pie = image("pie", {600, 40, 200, 200});
    pie.fill = UiImage::Fill::Radial;
    pie.fillAmount = 0.25f;
    // The top left corner's circle is centred on (100, 360) with radius 60. The sample (50, 310)
    // is 70.7 away, so it is cut off, while (46, 400) lies below the curve on the straight part of
    // the side.
    image("rounded", {40, 300, 200, 200}).cornerRadius = 60;
    const Image img = shoot();

    EXPECT_TRUE(near(read(img, at(140, 80)), kInk));
    EXPECT_TRUE(near(read(img, at(340, 80)), kBlack)) << "the unfilled half";
    EXPECT_TRUE(near(read(img, at(750, 90)), kInk)) << "first quarter clockwise from the top";
    EXPECT_TRUE(near(read(img, at(650, 90)), kBlack));
    EXPECT_TRUE(near(read(img, at(750, 190)), kBlack));
    EXPECT_TRUE(near(read(img, at(140, 400)), kInk));
    EXPECT_TRUE(near(read(img, at(50, 310)), kBlack)) << "the cut corner";
    EXPECT_TRUE(near(read(img, at(46, 400)), kInk)) << "the straight edge";
}

TEST_F(OffscreenUi, AHigherLayerDrawsOverLaterRectangles) {
    UiImage& under = image("first", {0, 0, 400, 400});
    box("second", {0, 0, 400, 400}).add<UiImage>().color = {0, 0, 1, 1};
    // With equal layers the box created later covers the earlier one; this first check shows that
    // the raised layer below is what reverses it.
    EXPECT_TRUE(near(read(shoot(), at(200, 200)), {0, 0, 1, 1}));
    under.object().get<UiRect>()->layer = 1;
    EXPECT_TRUE(near(read(shoot(), at(200, 200)), kInk));
}

TEST_F(OffscreenUi, TextDrawsInItsColourOnTheAlignedSide) {
    screen = {1280, 720}; // text needs pixels to be seen
    // The renderer from SetUp was made for the small screen, so a new one replaces it. At this
    // size one reference pixel is one screen pixel, which lets the boxes' y values serve as
    // picture rows below.
    renderer = makeOffscreenRenderer(screen);
    ASSERT_TRUE(renderer);
    auto label = [&](const std::string& name, float y, UiText::Align align) {
        UiText& t = box(name, {0, y, 1280, 100}).add<UiText>();
        t.text = "WWW";
        t.fontSize = 60;
        t.bold = true;
        t.color = kInk;
        t.align = align;
    };
    label("left", 0, UiText::Align::Left);
    label("right", 200, UiText::Align::Right);
    const Image img = shoot();
    // Counts ink pixels in each half of the given rows. The tolerance of 0.1 takes in the glyphs'
    // solid parts but few of their faded edges, and the half away from the alignment must have
    // none.
    auto inkColumns = [&](int y0, int y1) {
        int left = 0, right = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.width; ++x)
                if (near(unpackColor(img.at(x, y)), kInk, 0.1f))
                    ++(x < img.width / 2 ? left : right);
        return std::pair(left, right);
    };
    const auto [leftOfLeft, rightOfLeft] = inkColumns(0, 100);
    EXPECT_GT(leftOfLeft, 200);
    EXPECT_EQ(rightOfLeft, 0);
    const auto [leftOfRight, rightOfRight] = inkColumns(200, 300);
    EXPECT_EQ(leftOfRight, 0);
    EXPECT_GT(rightOfRight, 200);
}

/// Pictures that come and go: each shown in its own UI box in a plain colour.
class OffscreenPictures : public OffscreenUi {
  protected:
    // Red rises with the last digit and green falls with the tens: tone(0) is (0.1, 0.9, 0.5) and
    // tone(23) is (0.34, 0.74, 0.5). The step of 0.08 is wider than the 0.06 of near(), so
    // neighbouring numbers do not pass for each other.
    static Color tone(int i) {
        return {0.1f + 0.08f * float(i % 10), 0.9f - 0.08f * float(i / 10), 0.5f, 1};
    }
    // Replaces everything in the scene with one row of boxes. Objects are first marked and then
    // removed together after the loop, so the list is not changed while it is walked.
    void show(int first, int count) {
        for (auto& o : scene.objects())
            o->destroy();
        scene.removeDestroyed();
        for (int i = first; i < first + count; ++i) {
            UiImage& img = image("box" + std::to_string(i), {float(i - first) * 100, 0, 100, 100});
            img.sprite = "pic" + std::to_string(i);
            // White replaces the ink colour that image() sets, which would otherwise tint the
            // picture.
            img.color = {1, 1, 1, 1};
        }
    }
    // The slot is the place in the row, not the picture's number: after show(8, 8), slot 0 holds
    // picture 8.
    bool shows(const Image& img, int slot, const Color& c) const {
        return near(read(img, at(float(slot) * 100 + 50, 50)), c);
    }
};

TEST_F(OffscreenPictures, AReplacedPictureDrawsItsNewPixels) {
    textures.addImage("pic0", Image(64, 64, packColor(tone(0))));
    show(0, 1);
    EXPECT_TRUE(shows(shoot(), 0, tone(0)));
    // The same name is given new pixels of the same size, so only a renderer that notices the
    // replacement passes. The two tones differ by 0.56 in red.
    textures.addImage("pic0", Image(64, 64, packColor(tone(7))));
    EXPECT_TRUE(shows(shoot(), 0, tone(7))) << "the new pixels, not the first upload";
}

TEST_F(OffscreenPictures, PicturesStayRightWhileOthersComeAndTheUnusedAreDropped) {
    // Painted pictures, large enough that the atlas grows and packs them again; each is
    // painted again when it comes back after being dropped.
    for (int i = 0; i < 24; ++i)
        textures.add("pic" + std::to_string(i),
                     [i](float) { return Image(400 + 16 * i, 300, packColor(tone(i))); });
    // Three sets of eight pictures take turns, so a set goes undrawn for two turns of 70 frames,
    // 140 in all, before it is shown again. The later rounds are what test pictures that were
    // dropped and painted anew.
    for (int round = 0; round < 3; ++round)
        for (int first = 0; first < 24; first += 8) {
            show(first, 8);
            Image img;
            // Long enough for the pictures of the other sets to be dropped.
            for (int f = 0; f < 70; ++f)
                img = shoot();
            // Only the last of the 70 pictures is checked, after any dropping and repacking has
            // had time to disturb the ones still shown.
            for (int k = 0; k < 8; ++k)
                EXPECT_TRUE(shows(img, k, tone(first + k)))
                    << "picture " << first + k << " in round " << round;
        }
}

} // namespace
