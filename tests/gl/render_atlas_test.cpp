// The texture atlas on an offscreen GL context: pictures kept no larger than they are drawn,
// and a texture that stays near what it holds while texts come and go.
#include "platform/Window.h"
#include "platform/backend/render/TextureAtlas.h"
#include "platform/render/Image.h"

#include <gtest/gtest.h>
#include <string>

using namespace eng;

namespace {

constexpr int kPage = 2048;

class OffscreenAtlas : public ::testing::Test {
  protected:
    std::unique_ptr<Window> window;

    void SetUp() override {
        WindowOptions opts;
        opts.width = 64;
        opts.height = 64;
        opts.offscreen = true;
        std::string why;
        window = Window::open(opts, why);
        if (!window) GTEST_SKIP() << "no OpenGL context can be created here: " << why;
        window->makeCurrent();
    }
};

TEST_F(OffscreenAtlas, APictureDrawnSmallIsKeptSmallAndMadeAgainWhenDrawnLarger) {
    TextureAtlas atlas({1, kPage, 1, 1, 1});
    const Image big(1024, 512, packColor({0.2f, 0.6f, 0.9f, 1}));
    atlas.beginFrame();
    const AtlasSlot* slot = atlas.add("table", big, 1, {200, 100});
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->width, 200);
    EXPECT_EQ(slot->height, 100);
    atlas.upload();
    EXPECT_LE(atlas.width() * atlas.height(), 256 * 128) << "the texture holds the small copy";

    EXPECT_NE(atlas.find("table", 1, {200.5f, 100}), nullptr) << "within a pixel it stands";
    EXPECT_EQ(atlas.find("table", 1, {300, 150}), nullptr) << "drawn larger: made again";
    // Made again at least twice as large, so an animation repaints it only a few times.
    slot = atlas.add("table", big, 1, {300, 150});
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->width, 400);
    EXPECT_NE(atlas.find("table", 1, {390, 190}), nullptr);
    // Never larger than painted: a picture kept whole is never outgrown.
    slot = atlas.add("table", big, 1, {4000, 2000});
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->width, 1024);
    EXPECT_NE(atlas.find("table", 1, {4000, 2000}), nullptr);
    // Nor is one shrunk only to fit a page: made again, it would be no larger.
    slot = atlas.add("wide", Image(2 * kPage, 64, 0xFFFFFFFFu), 1, {3 * kPage, 96});
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->width, kPage - 2);
    EXPECT_NE(atlas.find("wide", 1, {3 * kPage, 96}), nullptr);
    // Unknown sizes keep it whole, as texts are.
    EXPECT_EQ(atlas.add("text", Image(300, 40, 0xFFFFFFFFu))->width, 300);
}

TEST_F(OffscreenAtlas, TheTextureStaysNearWhatItHoldsWhileManyTextsComeAndGo) {
    // Texts of mixed heights, a new set every few frames (a clock, a counter, messages), with
    // a few pictures that stay.
    TextureAtlas atlas({1, kPage, 8, 1, 1});
    const int heights[] = {19, 21, 28, 33, 35, 40};
    long largest = 0;
    for (int frame = 0; frame < 1200; ++frame) {
        atlas.beginFrame();
        long held = 0;
        auto show = [&](const std::string& key, int w, int h) {
            if (!atlas.find(key)) {
                ASSERT_NE(atlas.add(key, Image(w, h, 0xFF808080u)), nullptr);
            }
            held += long(w + 2) * (h + 2);
        };
        for (int p = 0; p < 4; ++p)
            show("picture" + std::to_string(p), 300 + 150 * p, 200 + 60 * p);
        const int set = frame / 20;
        for (int t = 0; t < 12; ++t)
            show("text" + std::to_string(set) + "/" + std::to_string(t),
                 60 + (set * 37 + t * 53) % 400, heights[(set + t) % 6]);
        atlas.upload();
        const long texels = long(atlas.width()) * atlas.height() * atlas.pages();
        if (frame > 100) {
            largest = std::max(largest, texels);
            EXPECT_LT(texels, 3 * held) << "frame " << frame;
        }
    }
    // What this frame shows is about 0.85 megapixels.
    EXPECT_LT(largest, 2'000'000) << largest;
}

} // namespace
