// A display scaled 2x: the headless screen drawn at twice its pixels shows its text rendered
// at that density, with edges as sharp as at 1x, not the 1x text stretched.
#include "BaizeProcess.h"
#include "TestDir.h"
#include "platform/render/Image.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

/// The pause panel's screen at display scale `scale`.
eng::Image pausedScreen(const fs::path& dir, int scale) {
    const fs::path png = dir / ("paused-" + std::to_string(scale) + ".png");
    const Outcome r = baize("--headless --level 1 --scale " + std::to_string(scale) +
                                " --data-dir " + (dir / "data").string() + " --script -",
                            "wait 1\ncall GameControllerScript.OnPaueBtnClic\nwait 1\n"
                            "screenshot " +
                                png.string() + "\nquit\n");
    EXPECT_EQ(r.status, 0) << r.out;
    std::ifstream in(png, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return eng::decodeImage(bytes.str());
}

/// Of the text's pixels in the box, how many more lie on a soft edge, between the text and
/// the band behind it: a stretched text has edges twice as wide as a crisp one. The red
/// channel tells the cream text from the teal band whatever the band's shading.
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
    const eng::Image one = pausedScreen(dir, 1), two = pausedScreen(dir, 2);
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

} // namespace
