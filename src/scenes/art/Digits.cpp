#include "scenes/art/Digits.h"

#include "scenes/art/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace art {

namespace {
using eng::Vec2;
using Stroke = std::vector<Vec2>;

/// Stroke centre lines in a box 1 tall, origin bottom left, y up.
struct Glyph {
    float width;
    std::vector<Stroke> strokes;
};

constexpr float kHalfStroke = 0.085f;
constexpr float kGap = 0.07f;
/// 6 and 9 are underlined, as on real balls, so a ball lying upside down still reads right.
constexpr float kUnderline = -0.15f, kUnderlineHalf = 0.05f;

Stroke arc(Vec2 c, Vec2 r, float fromDeg, float toDeg) {
    constexpr int kSteps = 20;
    Stroke s;
    for (int i = 0; i <= kSteps; ++i) {
        const float a = glm::radians(fromDeg + (toDeg - fromDeg) * float(i) / kSteps);
        s.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return s;
}

Stroke join(Stroke a, const Stroke& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Stroke> turned(const std::vector<Stroke>& strokes, float width) {
    std::vector<Stroke> out = strokes;
    for (auto& s : out)
        for (auto& p : s)
            p = Vec2(width - p.x, 1 - p.y);
    return out;
}

std::array<Glyph, 10> makeGlyphs() {
    const float w = 0.56f;
    std::array<Glyph, 10> g;
    g[0] = {w, {arc({0.28f, 0.5f}, {0.19f, 0.41f}, 0, 360)}};
    g[1] = {0.36f, {{{0.06f, 0.73f}, {0.25f, 0.91f}, {0.25f, 0.09f}}}};
    g[2] = {
        w, {join(arc({0.28f, 0.70f}, {0.19f, 0.21f}, 165, -35), {{0.09f, 0.09f}, {0.49f, 0.09f}})}};
    g[3] = {w,
            {join(arc({0.27f, 0.715f}, {0.18f, 0.195f}, 150, -90),
                  arc({0.27f, 0.30f}, {0.20f, 0.21f}, 90, -150))}};
    g[4] = {w, {{{0.40f, 0.09f}, {0.40f, 0.91f}, {0.07f, 0.34f}, {0.51f, 0.34f}}}};
    g[5] = {w,
            {join({{0.46f, 0.91f}, {0.15f, 0.91f}, {0.12f, 0.53f}},
                  arc({0.28f, 0.31f}, {0.19f, 0.22f}, 128, -148))}};
    g[6] = {w,
            {arc({0.28f, 0.30f}, {0.19f, 0.21f}, 0, 360),
             arc({0.47f, 0.34f}, {0.38f, 0.57f}, 180, 98)}};
    g[7] = {w, {{{0.07f, 0.91f}, {0.49f, 0.91f}, {0.19f, 0.09f}}}};
    g[8] = {w,
            {arc({0.28f, 0.715f}, {0.16f, 0.195f}, 0, 360),
             arc({0.28f, 0.29f}, {0.19f, 0.21f}, 0, 360)}};
    g[9] = {w, turned(g[6].strokes, w)};
    return g;
}

const std::array<Glyph, 10>& glyphs() {
    static const std::array<Glyph, 10> g = makeGlyphs();
    return g;
}

float strokeDistance(const Stroke& s, Vec2 p) {
    float d = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < s.size(); ++i)
        d = std::min(d, segmentDistance(p, s[i], s[i + 1]));
    return d;
}
} // namespace

float numberWidth(int n) {
    const std::string digits = std::to_string(std::max(0, n));
    float w = kGap * float(digits.size() - 1);
    for (char c : digits)
        w += glyphs()[size_t(c - '0')].width;
    return w;
}

float numberDistance(int n, Vec2 p, float height) {
    const std::string digits = std::to_string(std::max(0, n));
    const bool underlined = n == 6 || n == 9;
    // Into glyph units, the number's left edge at x = 0 and its baseline at y = 0.
    const float bottom = underlined ? kUnderline - kUnderlineHalf : 0.0f;
    Vec2 q = p / height + Vec2(numberWidth(n) / 2, (1 + bottom) / 2);
    float d = std::numeric_limits<float>::max();
    if (underlined)
        d = segmentDistance(q, {0.14f, kUnderline}, {0.42f, kUnderline}) + kHalfStroke -
            kUnderlineHalf;
    for (char c : digits) {
        const Glyph& g = glyphs()[size_t(c - '0')];
        if (q.x > -0.2f && q.x < g.width + 0.2f) {
            for (const Stroke& s : g.strokes)
                d = std::min(d, strokeDistance(s, q));
        } else {
            // Far from the glyph its box is near enough, and never nearer than its strokes: a
            // painter that skips ahead by the distance must not skip the next digit.
            d = std::min(d, glm::length(glm::max(glm::max(-q, q - Vec2(g.width, 1)), Vec2(0))));
        }
        q.x -= g.width + kGap;
    }
    return (d - kHalfStroke) * height;
}

} // namespace art
