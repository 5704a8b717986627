/*
 * Draws each icon as a silhouette in a 128 unit box with y pointing down. glyph() builds the shape
 * by joining and cutting simple ones, and paintIcon() uses it first for the shadow and then for
 * the fill. Coin and star also get a dark rim from a grown copy, and the coin's inner layers come
 * from paintCoin().
 */
#include "scenes/art/IconArt.h"

#include "scenes/art/Canvas.h"
#include "scenes/art/Palette.h"

#include <cmath>

namespace art {

namespace {
using eng::Color;
using eng::Vec2;
using namespace palette;

const Color kWhite{1, 1, 1, 1};

Shape speaker() {
    return polygon({{18, 48}, {40, 48}, {66, 24}, {66, 104}, {40, 80}, {18, 80}});
}

Shape starShape(Vec2 c, float r) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps 36 degrees, alternating outer tips and inner notches at
        // 0.45 r. With centre (64, 68) and r = 58 the first tip is at (64, 10).
        const float a = glm::radians(-90.0f + 36.0f * float(i));
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * (i % 2 ? r * 0.45f : r));
    }
    return polygon(pts);
}

Shape glyph(Icon icon) {
    switch (icon) {
    case Icon::Pause:
        return unite(box({46, 64}, {12, 40}, 6), box({82, 64}, {12, 40}, 6));
    case Icon::SoundOn:
        return unite(speaker(),
                     unite(arc({62, 64}, 22, 5, -45, 45), arc({62, 64}, 40, 5, -45, 45)));
    case Icon::SoundOff:
        return unite(speaker(),
                     unite(segment({80, 46}, {114, 82}, 6), segment({80, 82}, {114, 46}, 6)));
    case Icon::Home: {
        const Shape roof = polyline({{16, 62}, {64, 18}, {112, 62}}, 8);
        // The door reaches y = 111, one unit below the wall's bottom at 110, so no sliver of wall
        // closes it off.
        const Shape house = subtract(box({64, 80}, {32, 30}, 4), box({64, 92}, {10, 19}, 3));
        return unite(roof, house);
    }
    case Icon::Restart: {
        // Leaves an 80 degree gap centred on the top. The arc starts near (88, 37), which is where
        // the arrowhead is centred.
        const Shape ring = arc({64, 66}, 38, 9, -50, 230);
        // The arrowhead at the ring's open end, pointing along the turn.
        const Shape head = polygon({{84, 14}, {110, 44}, {72, 52}});
        return unite(ring, head);
    }
    case Icon::Next:
        return unite(polygon({{28, 24}, {86, 64}, {28, 104}}), box({96, 64}, {9, 40}, 4));
    case Icon::Lock: {
        // With y down, 180 to 360 degrees is the upper half. Its ends at (40, 56) and (88, 56) are
        // where the legs begin, and these run into the body.
        const Shape shackle = arc({64, 56}, 24, 8, 180, 360);
        const Shape legs = unite(segment({40, 56}, {40, 64}, 8), segment({88, 56}, {88, 64}, 8));
        const Shape body = subtract(box({64, 84}, {38, 30}, 8), box({64, 86}, {5, 12}, 3));
        return unite(unite(shackle, legs), body);
    }
    case Icon::Coin:
        return circle({64, 64}, 54);
    case Icon::Star:
        return starShape({64, 68}, 58);
    case Icon::Back:
        return unite(polyline({{58, 26}, {22, 64}, {58, 102}}, 9), segment({26, 64}, {106, 64}, 9));
    case Icon::Gear: {
        Shape teeth = circle({64, 64}, 34);
        for (int i = 0; i < 8; ++i) {
            const float a = glm::radians(45.0f * float(i));
            const Vec2 d(std::cos(a), std::sin(a));
            // Teeth start at radius 30, inside the disc of 34, so they join it without gaps. The
            // hole is cut after the loop to go through everything.
            teeth = unite(teeth, segment(Vec2(64) + d * 30.0f, Vec2(64) + d * 48.0f, 9));
        }
        return subtract(teeth, circle({64, 64}, 14));
    }
    case Icon::Cart: {
        const Shape basket =
            polyline({{12, 28}, {30, 28}, {42, 82}, {100, 82}, {112, 40}, {36, 40}}, 7);
        return unite(basket, unite(circle({48, 102}, 10), circle({94, 102}, 10)));
    }
    case Icon::Power:
        return unite(arc({64, 68}, 38, 8, -60, 240), segment({64, 18}, {64, 62}, 8));
    case Icon::Grid: {
        Shape cells = box({40, 40}, {18, 18}, 5);
        for (Vec2 c : {Vec2{88, 40}, Vec2{40, 88}, Vec2{88, 88}})
            cells = unite(cells, box(c, {18, 18}, 5));
        return cells;
    }
    case Icon::Hand: {
        // A pointing finger over a fist: the tutorial's "press and drag here".
        const Shape finger = segment({56, 20}, {56, 70}, 11);
        const Shape fist = box({70, 90}, {28, 24}, 12);
        const Shape thumb = segment({40, 84}, {48, 70}, 8);
        return unite(unite(finger, fist), thumb);
    }
    }
    // Every enumerator returns above, so just a value outside the enum gets here.
    return circle({64, 64}, 0);
}

void paintCoin(Canvas& canvas) {
    const Vec2 c(64, 64);
    canvas.fill(circle(c, 54),
                [&](Vec2 p) { return mix(kGoldLight, kGoldDeep, (p.y - 10) / 108); });
    canvas.fill(outline(circle(c, 44), 2.5f), withAlpha(hex(0x8A5C10), 0.9f));
    canvas.fill(circle(c, 42), [&](Vec2 p) { return mix(kGold, kGoldLight, (p.y - 22) / 84); });
    const Shape s = starShape(c + Vec2(0, 2), 26);
    canvas.fill(moved(s, {0, 2}), withAlpha(hex(0x8A5C10), 0.8f), 2);
    canvas.fill(s, kGoldLight);
    canvas.fill(ellipse(c + Vec2(-18, -28), {14, 6}), withAlpha(kWhite, 0.55f), 5);
}
} // namespace

eng::Image paintIcon(Icon icon, float scale) {
    Canvas canvas(kIconSize, kIconSize, scale);
    const Shape g = glyph(icon);
    // The shadow goes first so that the glyph covers all but its offset, blurred edge.
    canvas.fill(moved(g, {2, 4}), Color{0, 0, 0, 0.45f}, 8);
    if (icon == Icon::Coin) {
        // This rim follows glyph()'s circle, while paintCoin() has its own centre and radius of
        // 54; change them together.
        canvas.fill(grow(g, 3), hex(0x5E3E08));
        paintCoin(canvas);
    } else if (icon == Icon::Star) {
        canvas.fill(grow(g, 4), hex(0x5E3E08));
        canvas.fill(g, [](Vec2 p) { return mix(kWhite, kGold, (p.y - 10) / 90); });
    } else {
        canvas.fill(g, [](Vec2 p) { return mix(kWhite, hex(0xE4ECEA), p.y / 128); });
    }
    return canvas.image();
}

} // namespace art
