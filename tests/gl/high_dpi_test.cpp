// A display scaled 2x: the headless screen drawn at twice its pixels shows its text rendered
// and its pictures painted at that density, with edges as sharp as at 1x, not the 1x ones
// stretched.
#include "BaizeProcess.h"
#include "TestDir.h"
#include "platform/render/Image.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

/// The screen that `script` leads to, at display scale `scale`, from a data directory of its
/// own.
eng::Image screenAt(const fs::path& dir, const std::string& args, const std::string& script,
                    int scale) {
    const std::string at = std::to_string(scale);
    const fs::path png = dir / ("screen-" + at + ".png");
    const Outcome r = baize("--headless " + args + " --scale " + at + " --data-dir " +
                                (dir / ("data-" + at)).string() + " --script -",
                            script + "screenshot " + png.string() + "\nquit\n");
    EXPECT_EQ(r.status, 0) << r.out;
    std::ifstream in(png, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return eng::decodeImage(bytes.str());
}

/// Of the bright pixels in the box, how many more lie on a soft edge, between them and the
/// dark ones: a stretched text or picture has edges twice as wide as a crisp one. The red
/// channel tells the cream text and the gold frames from the teal behind them whatever its
/// shading.
float edgeShare(const eng::Image& img, int x0, int y0, int x1, int y1) {
    auto lum = [&](int x, int y) { return eng::unpackColor(img.at(x, y)).r; };
    float lo = 1, hi = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            lo = std::min(lo, lum(x, y));
            hi = std::max(hi, lum(x, y));
        }
    int ink = 0, edge = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const float t = (lum(x, y) - lo) / std::max(hi - lo, 1e-3f);
            ink += t > 0.75f;
            edge += t > 0.25f && t <= 0.75f;
        }
    return ink ? float(edge) / float(ink) : 1e9f;
}

TEST(HighDpi, TextAtTwiceTheScaleIsDrawnAtTwiceThePixels) {
    const fs::path dir = freshTestDir("baize-dpi-");
    const std::string args = "--level 1",
                      paused = "wait 1\ncall GameControllerScript.OnPaueBtnClic\nwait 1\n";
    const eng::Image one = screenAt(dir, args, paused, 1), two = screenAt(dir, args, paused, 2);
    ASSERT_EQ(one.width, 1280);
    ASSERT_EQ(one.height, 720);
    ASSERT_EQ(two.width, 2560);
    ASSERT_EQ(two.height, 1440);
    // The panel's title, "PAUSED", in the middle of its band.
    const float at1 = edgeShare(one, 540, 208, 740, 248);
    const float at2 = edgeShare(two, 1080, 416, 1480, 496);
    EXPECT_LT(at1, 1.0f) << "the title is there";
    EXPECT_LT(at2, 0.7f * at1) << "sharp edges at 2x: " << at2 << " against " << at1 << " at 1x";
    fs::remove_all(dir);
}

TEST(HighDpi, PicturesAtTwiceTheScaleArePaintedAtTwiceThePixels) {
    // The shop's panel is drawn larger than its picture's own size, and at 2x larger still:
    // stretched, its frame would blur.
    const fs::path dir = freshTestDir("baize-dpi-");
    const std::string args = "--ads-fill 0",
                      shop = "wait 10.5\ntap StartButton\nwait 4\ntap ShopButton\nframes 30\n";
    const eng::Image one = screenAt(dir, args, shop, 1), two = screenAt(dir, args, shop, 2);
    ASSERT_EQ(two.width, 2 * one.width);
    // The gold frame's top left corner: its arc between the panel's edge and the thin line
    // inside it.
    const float at1 = edgeShare(one, 188, 83, 218, 113);
    const float at2 = edgeShare(two, 376, 166, 436, 226);
    EXPECT_LT(at1, 1.0f) << "the frame is there";
    EXPECT_LT(at2, 0.6f * at1) << "sharp edges at 2x: " << at2 << " against " << at1 << " at 1x";
    fs::remove_all(dir);
}

} // namespace
