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

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), Vec4(0)) {}

template <class F> void Canvas::each(const Shape& shape, float soft, Area area, F&& f) {
    const int x0 = std::max(0, int(std::floor(area.min.x))),
              y0 = std::max(0, int(std::floor(area.min.y)));
    const int x1 = std::min(width_, int(std::ceil(area.max.x))),
              y1 = std::min(height_, int(std::ceil(area.max.y)));
    forEachRow(y0, y1, x1 - x0, [&](int y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            const float c = coverage(shape(p), soft);
            if (c > 0) f(pixels_[size_t(y) * size_t(width_) + size_t(x)], p, c);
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
    const Vec4& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    if (p.w <= 0) return {0, 0, 0, 0};
    return {p.x / p.w, p.y / p.w, p.z / p.w, p.w};
}

eng::Image Canvas::image() const {
    eng::Image img(width_, height_);
    forEachRow(0, height_, width_, [&](int y) {
        for (int x = 0; x < width_; ++x)
            img.at(x, y) = eng::packColor(at(x, y));
    });
    return img;
}

} // namespace art
