// Draws the level check's win shares: one line per skill over the levels (a tick and its number
// each, level 1 at the left), on a grid of 10% steps numbered at the left with 50% drawn thicker;
// skill 1 gold, the others blue. Reads the check's table, writes a PNG.
//
//     baize_level_plot TABLE OUTPUT.png
#include "platform/render/Image.h"
#include "scenes/art/Canvas.h"
#include "scenes/art/Digits.h"
#include "scenes/art/Shapes.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 960, kHeight = 480;
constexpr float kLeft = 70, kRight = 30, kTop = 30, kBottom = 60;
/// Height of the axis numbers, pixels.
constexpr float kDigits = 13;

eng::Vec2 at(float level, float share, int levels) {
    const float x =
        kLeft + (level - 1) / float(std::max(levels - 1, 1)) * (kWidth - kLeft - kRight);
    const float y = kTop + (1 - share / 100) * (kHeight - kTop - kBottom);
    return {x, y};
}

/// The number n centred on `centre`, in the game's own ball digits (drawn y up).
art::Shape label(int n, eng::Vec2 centre) {
    return [n, centre](eng::Vec2 p) {
        return art::numberDistance(n, {p.x - centre.x, centre.y - p.y}, kDigits);
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: baize_level_plot TABLE OUTPUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::map<std::string, std::map<int, float>> shares; // skill -> level -> share
    int levels = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("| ", 0) != 0 || line.size() < 3 || !std::isdigit(line[2])) continue;
        std::istringstream row(line);
        std::string bar, skill;
        int level = 0, runs = 0;
        float share = 0;
        row >> bar >> level >> bar >> skill >> bar >> runs >> bar >> share;
        shares[skill][level] = share;
        levels = std::max(levels, level);
    }
    if (shares.empty()) {
        std::fprintf(stderr, "baize_level_plot: no rows in %s\n", argv[1]);
        return 1;
    }
    art::Canvas c(kWidth, kHeight);
    c.fill(art::everywhere(), eng::Color{0.12f, 0.14f, 0.13f, 1});
    const eng::Color grid{0.3f, 0.33f, 0.32f, 1}, text{0.85f, 0.87f, 0.86f, 1};
    for (int s = 0; s <= 100; s += 10) {
        const float y = at(1, float(s), levels).y;
        c.fill(art::segment({kLeft, y}, {kWidth - kRight, y}, s % 50 ? 0.5f : 1.2f), grid);
        const float half = art::numberWidth(s) * kDigits / 2;
        c.fill(label(s, {kLeft - 14 - half, y}), text);
    }
    for (int l = 1; l <= levels; ++l) {
        const eng::Vec2 p = at(float(l), 0, levels);
        c.fill(art::segment(p, {p.x, p.y + 6}, 1), grid);
        c.fill(label(l, {p.x, p.y + 8 + kDigits}), text);
    }
    // Skill 1 in gold, the others in blue.
    for (const auto& [skill, byLevel] : shares) {
        const eng::Color colour =
            skill == "1" ? eng::Color{0.95f, 0.75f, 0.25f, 1} : eng::Color{0.35f, 0.7f, 1.0f, 1};
        std::vector<eng::Vec2> line;
        for (const auto& [level, share] : byLevel)
            line.push_back(at(float(level), share, levels));
        if (line.size() > 1) c.fill(art::polyline(line, 2.0f), colour);
        for (const eng::Vec2& p : line)
            c.fill(art::circle(p, 5), colour);
    }
    if (!eng::writePng(c.image(), argv[2])) {
        std::fprintf(stderr, "baize_level_plot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
