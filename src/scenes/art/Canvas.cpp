#include "scenes/art/Canvas.h"

#include "scenes/art/Rows.h"

#include <algorithm>
#include <cmath>

namespace art {

using eng::Vec2;
using eng::Vec4;

float coverage(float d, float soft) {
    const float t = std::clamp(0.5f - d / std::max(soft, 1e-4f), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Canvas::Canvas(int width, int height, float scale)
    : width_(width), height_(height), scale_(scale), pixelWidth_(eng::scaledSize(width, scale)),
      pixelHeight_(eng::scaledSize(height, scale)),
      pixels_(size_t(pixelWidth_) * size_t(pixelHeight_), Vec4(0)) {}

template <class F> void Canvas::each(const Shape& shape, float soft, Area area, F&& f) {
    // Bounds, distances and blur in the painted image's pixels; an anti-aliased edge stays one
    // pixel wide, and only the blur beyond it grows with the scale.
    const float k = scale_;
    auto bound = [](float v, int limit) { return int(std::clamp(v, 0.0f, float(limit))); };
    const int x0 = bound(std::floor(area.min.x * k), pixelWidth_),
              y0 = bound(std::floor(area.min.y * k), pixelHeight_);
    const int x1 = bound(std::ceil(area.max.x * k), pixelWidth_),
              y1 = bound(std::ceil(area.max.y * k), pixelHeight_);
    const float fade = soft <= 1 ? soft : 1 + (soft - 1) * k;
    const float edge = 0.5f * std::max(fade, 1e-4f); // no coverage from this distance on
    forEachRow(y0, y1, x1 - x0, [&](int y) {
        for (int x = x0; x < x1;) {
            const Vec2 p = Vec2(float(x) + 0.5f, float(y) + 0.5f) / k;
            const float d = shape(p) * k;
            const float c = coverage(d, fade);
            if (c > 0) f(pixels_[size_t(y) * size_t(pixelWidth_) + size_t(x)], p, c);
            // A shape changes by at most a pixel per pixel (the ellipse's estimate by less
            // than two), so the pixels within half the clearance are outside too.
            x += 1 + int(std::clamp((d - edge) * 0.5f - 1, 0.0f, float(x1 - x)));
        }
    });
}

void Canvas::fill(const Shape& shape, const Paint& paint, float soft, Area area) {
    each(shape, soft, area, [&](Vec4& dst, Vec2 p, float c) {
        const eng::Color col = paint(p);
        const float a = std::clamp(col.a, 0.0f, 1.0f) * c;
        dst = Vec4(col.r * a, col.g * a, col.b * a, a) + dst * (1 - a);
    });
}

void Canvas::fill(const Shape& shape, const eng::Color& color, float soft, Area area) {
    fill(
        shape, [&color](Vec2) { return color; }, soft, area);
}

void Canvas::darken(const Shape& shape, const std::function<float(Vec2)>& k, float soft) {
    each(shape, soft, {}, [&](Vec4& dst, Vec2 p, float c) {
        const float m = 1 + (k(p) - 1) * c;
        dst = Vec4(Vec2(dst) * m, dst.z * m, dst.w);
    });
}

void Canvas::erase(const Shape& shape, float soft) {
    each(shape, soft, {}, [](Vec4& dst, Vec2, float c) { dst *= 1 - c; });
}

eng::Color Canvas::at(int x, int y) const {
    const Vec4& p = pixels_[size_t(y) * size_t(pixelWidth_) + size_t(x)];
    if (p.w <= 0) return {0, 0, 0, 0};
    return {p.x / p.w, p.y / p.w, p.z / p.w, p.w};
}

eng::Image Canvas::image() const {
    eng::Image img(pixelWidth_, pixelHeight_);
    forEachRow(0, pixelHeight_, pixelWidth_, [&](int y) {
        for (int x = 0; x < pixelWidth_; ++x)
            img.at(x, y) = eng::packColor(at(x, y));
    });
    return img;
}

} // namespace art
