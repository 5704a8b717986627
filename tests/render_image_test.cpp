// Pixels, PNG files, named textures, atlas packing and sorting layers.
#include "platform/Log.h"
#include "platform/render/AtlasPacker.h"
#include "platform/render/Image.h"
#include "platform/render/ImageScale.h"
#include "platform/render/Renderers.h"
#include "platform/render/Textures.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

using namespace eng;

namespace {

// Red sits in the lowest byte and alpha in the highest, so opaque red is 0xFF0000FF. Components
// are clamped to 0..1 before they are scaled to 255: in the last case 2 becomes FF, -1 becomes 00
// and 0.2 becomes 51, which is 0x33. The half alpha, 127.5, must round up to 0x80.
TEST(ImagePixels, PackColorIsRgbaFromTheLowByteAndClamps) {
    struct Case {
        Color c;
        uint32_t packed;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, 0xFF0000FFu},
        {{0, 1, 0, 0}, 0x0000FF00u},
        {{0, 0, 1, 0.5f}, 0x80FF0000u},
        {{2, -1, 0.2f, 1}, 0xFF3300FFu},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(packColor(k.c), k.packed);
        const Color back = unpackColor(k.packed);
        // Eight bits cannot hold 0.2 or 0.5 exactly in general, so the way back is allowed one
        // step of 1/255, measured from the clamped input.
        EXPECT_NEAR(back.r, std::clamp(k.c.r, 0.0f, 1.0f), 1.0f / 255);
        EXPECT_NEAR(back.g, std::clamp(k.c.g, 0.0f, 1.0f), 1.0f / 255);
        EXPECT_NEAR(back.b, std::clamp(k.c.b, 0.0f, 1.0f), 1.0f / 255);
        EXPECT_NEAR(back.a, std::clamp(k.c.a, 0.0f, 1.0f), 1.0f / 255);
    }
}

// Collects error-level log lines in `errors` while a test runs, with the echo off so that expected
// failures do not clutter the test output.
class PngFile : public ::testing::Test {
  protected:
    // The process id keeps test processes running side by side from overwriting one another's
    // file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("baize-image-" + std::to_string(::getpid()) + ".png");
    std::vector<std::string> errors;
    void SetUp() override {
        setLogEcho(false);
        setLogSink([this](char level, const std::string& text) {
            if (level == 'E') errors.push_back(text);
        });
    }
    void TearDown() override {
        // The sink's lambda holds `this`, so it must be taken out before the fixture is destroyed;
        // a later log line would otherwise write into a dead vector.
        setLogSink(nullptr);
        setLogEcho(true);
        // Removing a file that does not exist is no error here, so tests that write nothing can
        // share this step.
        std::filesystem::remove(path);
    }
    // Reads the file in binary mode so that no byte is translated. A file that cannot be opened
    // gives an empty string.
    std::string bytes() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Green is 0 in row 0 and 1 in row 1, so a file written upside down would not compare equal. The
// middle column is half transparent, which would show up colours being multiplied by alpha on the
// way.
TEST_F(PngFile, WrittenPixelsDecodeUnchangedWithRowsFromTheTop) {
    Image img(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            img.at(x, y) = packColor({x / 2.0f, float(y), 0.25f, x == 1 ? 0.5f : 1.0f});
    ASSERT_TRUE(writePng(img, path.string()));
    const Image back = decodeImage(bytes());
    // The size is checked apart from the pixels because the flat pixel list alone could not tell a
    // 3 by 2 picture from a 2 by 3 one.
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(back.pixels, img.pixels);
}

TEST_F(PngFile, FailuresAreReportedNotThrown) {
    EXPECT_TRUE(decodeImage("certainly not a picture").empty());
    EXPECT_TRUE(decodeImage("").empty());
    // `path` is not a directory, so nothing can be opened beneath it.
    EXPECT_FALSE(writePng(Image(2, 2), (path / "no-such-dir" / "x.png").string()));
    EXPECT_FALSE(writePng(Image(), path.string()));
    // The file opens, but the bytes never reach it: a full disk.
    EXPECT_FALSE(writePng(Image(2, 2), "/dev/full"));
    // Two decodes and three writes fail above, yet exactly three error lines are expected, so
    // another failing call added here may change this count.
    EXPECT_EQ(errors.size(), 3u);
}

// Follows one name through its states in order: painter, rescaled painter, given image, new
// painter. `painted` counts painter runs and `v` holds the last version seen, so the steps depend
// on one another and cannot be reordered.
TEST(NamedTextures, PaintOnceOnFirstUseAndBumpTheVersionOnReplacement) {
    Textures t;
    int painted = 0;
    // Adding only registers the painter, which runs when the image is first asked for. It is
    // handed the scale: 4 by 2 at scale 1, 8 by 4 at scale 2.
    t.add("felt", [&](float scale) {
        ++painted;
        return Image(int(4 * scale), int(2 * scale), 0xFF00FF00u);
    });
    EXPECT_EQ(painted, 0);
    EXPECT_TRUE(t.has("felt"));
    EXPECT_EQ(t.image("felt").width, 4);
    EXPECT_EQ(t.image("felt").width, 4);
    EXPECT_EQ(painted, 1);
    unsigned v = t.version("felt");

    // Painted finer: the pixels go, the version moves on, and it is painted at that scale.
    EXPECT_TRUE(t.setScale("felt", 2));
    EXPECT_FALSE(t.painted("felt"));
    EXPECT_GT(t.version("felt"), v);
    EXPECT_EQ(t.image("felt").width, 8);
    EXPECT_EQ(painted, 2);
    v = t.version("felt");
    EXPECT_TRUE(t.setScale("felt", 2));
    EXPECT_EQ(t.version("felt"), v) << "the same scale again changes nothing";
    EXPECT_TRUE(t.painted("felt"));

    // A given image takes the painter's place, so `painted` stays at 2 from here until the next
    // `add`.
    t.addImage("felt", Image(1, 1, 0xFFFFFFFFu));
    EXPECT_GT(t.version("felt"), v);
    EXPECT_EQ(t.image("felt").width, 1);
    EXPECT_EQ(painted, 2);
    EXPECT_FALSE(t.setScale("felt", 2)) << "an image given directly keeps its pixels";
    EXPECT_EQ(t.scale("felt"), 1);
    EXPECT_EQ(t.image("felt").width, 1);

    t.add("felt", [&](float) {
        ++painted;
        return Image(8, 8);
    });
    EXPECT_EQ(t.image("felt").width, 8) << "a new painter replaces the given image";

    EXPECT_FALSE(t.has("nothing"));
    // An unknown name is answered with an empty image and version 0 instead of an exception.
    EXPECT_TRUE(t.image("nothing").empty());
    EXPECT_EQ(t.version("nothing"), 0u);
}

TEST(NamedTextures, PaintManyAtOncePaintsEachAskedForPictureOnceAndPassesFailuresOn) {
    Textures t;
    // Atomic counters keep the counts right even if the painters run on several threads at once.
    std::atomic<int> calls[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        t.add("pic" + std::to_string(i), [&calls, i](float) {
            ++calls[i];
            return Image(i + 1, 1);
        });
    t.addImage("given", Image(5, 5));
    // The list mixes a repeated name, a given image that needs no painting and a name that was
    // never added; none of them may disturb the rest.
    t.paint({"pic0", "pic2", "pic0", "given", "nothing"});
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 0) << "a picture nobody asked for stays unpainted";
    EXPECT_EQ(calls[2], 1);
    EXPECT_TRUE(t.painted("pic0") && t.painted("pic2") && !t.painted("pic1"));
    EXPECT_EQ(t.image("pic2").width, 3);
    EXPECT_EQ(t.image("given").width, 5);
    t.paint({"pic0", "pic1"});
    EXPECT_EQ(calls[0], 1) << "a painted picture is not painted again";
    EXPECT_EQ(calls[1], 1);

    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void and would not fit as a painter.
    t.add("broken", [](float) -> Image { throw std::runtime_error("no paint"); });
    EXPECT_THROW(t.paint({"broken"}), std::runtime_error);
    EXPECT_FALSE(t.painted("broken"));
}

TEST(AtlasPacking, PlacesRectanglesWithoutOverlapAndOpensPagesUpToTheLimit) {
    AtlasPacker packer(256, 2);
    struct Placed {
        int page, x, y, w, h;
    };
    std::vector<Placed> placed;
    // The loop has no bound of its own: it ends only when the packer refuses a rectangle, which
    // the limit of two pages of 256 by 256 must bring about.
    for (int i = 0;; ++i) {
        // Gives varied but repeatable sizes, 20 to 109 wide and 10 to 79 high. For i = 3 that is
        // 20 + 111 % 90 = 41 by 10 + 159 % 70 = 29.
        const int w = 20 + (i * 37) % 90, h = 10 + (i * 53) % 70;
        auto p = packer.insert(w, h);
        if (!p) break;
        placed.push_back({p->page, p->x, p->y, w, h});
    }
    EXPECT_EQ(packer.pages(), 2);
    ASSERT_GT(placed.size(), 10u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& a = placed[i];
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 256 && a.y + a.h <= 256);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& b = placed[j];
            // Two rectangles are apart if they lie on different pages or one ends at or before the
            // other's start along x or y. Touching edges count as apart.
            const bool apart = a.page != b.page || a.x + a.w <= b.x || b.x + b.w <= a.x ||
                               a.y + a.h <= b.y || b.y + b.h <= a.y;
            EXPECT_TRUE(apart) << "rectangles " << i << " and " << j << " overlap";
        }
    }
    EXPECT_FALSE(packer.insert(257, 1));
    EXPECT_FALSE(packer.insert(0, 5));
    packer.clear();
    // A rectangle of the full page size fits only if clearing really emptied a page, and only if
    // no margin is held back at the edges.
    EXPECT_TRUE(packer.insert(256, 256));
}

// Positions in the list serve as sort keys, so reordering it changes these comparisons.
TEST(SortingLayers, IndexFollowsTheListAndUnknownNamesSortAsDefault) {
    for (size_t i = 0; i < kSortingLayers.size(); ++i)
        EXPECT_EQ(sortingLayerIndex(kSortingLayers[i]), int(i));
    EXPECT_LT(sortingLayerIndex("Background"), sortingLayerIndex("Table"));
    EXPECT_LT(sortingLayerIndex("Table"), sortingLayerIndex("Foreground"));
    EXPECT_EQ(sortingLayerIndex("no such layer"), sortingLayerIndex("Default"));
}

} // namespace

namespace {

TEST(ImageShrink, AveragesTheAreaEachPixelCoversAndKeepsEdgesFromDarkening) {
    // A one-pixel line keeps its weight however it falls: 9 columns into 4 (not a whole
    // factor), the row holds the line's share of the light.
    Image lines(9, 3, 0xFF000000u);
    for (int y = 0; y < 3; ++y)
        lines.at(4, y) = 0xFFFFFFFFu;
    const Image small = shrinkTo(lines, 4, 1);
    ASSERT_EQ(small.width, 4);
    ASSERT_EQ(small.height, 1);
    int light = 0;
    for (int x = 0; x < 4; ++x)
        light += int(small.at(x, 0) & 0xFFu);
    // Each result pixel covers 9 / 4 = 2.25 columns. Column 4 is split at 4.5 between pixels 1 and
    // 2, each getting 0.5 / 2.25 of 255, about 57, which sums to about 113. The tolerance of 2
    // allows for rounding.
    EXPECT_NEAR(light, 255 * 4 / 9, 2) << "the line's share of the row";
    // Pixel 0 covers columns 0 to 2.25 and never reaches the line.
    EXPECT_EQ(small.at(0, 0) & 0xFFu, 0u);

    // A straight-alpha edge: premultiplied first, red over clear stays red as it fades.
    Image edge(4, 1, 0);
    edge.at(0, 0) = edge.at(1, 0) = packColor({1, 0, 0, 1});
    edge.at(2, 0) = edge.at(3, 0) = packColor({0, 1, 0, 0}); // clear, with a stray colour
    // Premultiplying turns the clear green into zero before averaging, so two red and two empty
    // pixels give red 0.5 and alpha 0.5. Averaging the straight colours would leave green at 0.5.
    const Image half = shrinkTo(premultiplied(edge), 1, 1);
    const Color c = unpackColor(half.at(0, 0));
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_NEAR(c.r, 0.5f, 0.01f) << "premultiplied red at half cover";
    EXPECT_NEAR(c.g, 0.0f, 0.01f) << "the clear pixels' colour does not bleed in";

    EXPECT_EQ(shrinkTo(lines, 20, 20).width, 9) << "never larger than the picture";
}

} // namespace
