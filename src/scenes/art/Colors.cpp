/*
 * Works channel by channel on float colours where 1 is full strength; only mix limits its input.
 */
#include "scenes/art/Colors.h"

#include <algorithm>

namespace art {

eng::Color hex(uint32_t rgb, float alpha) {
    auto ch = [rgb](int shift) { return float((rgb >> shift) & 0xFFu) / 255.0f; };
    return {ch(16), ch(8), ch(0), alpha};
}

eng::Color mix(const eng::Color& a, const eng::Color& b, float t) {
    // Lets painters pass gradients that run past either end.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Not clamped: a k above 1 can push channels past 1.
eng::Color shade(const eng::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

eng::Color withAlpha(const eng::Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

float luma(const eng::Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

} // namespace art
