#include "platform/render/QuadBatch.h"

namespace eng {

void QuadBatch::add(const Corners& pos, const Corners& local, const Corners& uv,
                    const QuadStyle& style) {
    const Vec4 rect = style.slot ? style.slot->rect : Vec4(0);
    const float page = style.slot ? float(style.slot->page) : 0.0f;
    const Vec4 color{style.color.r, style.color.g, style.color.b, style.color.a};
    const bool sphere = (style.mode & kQuadSphere) != 0;
    const int sheet = style.slot ? style.slot->sheet : -1;
    if (runs_.empty() || runs_.back().sphere != sphere ||
        (sheet >= 0 && runs_.back().sheet >= 0 && runs_.back().sheet != sheet))
        runs_.push_back({sphere, sheet, quads(), 0});
    Run& run = runs_.back();
    if (run.sheet < 0) run.sheet = sheet;
    ++run.count;
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({pos[i], local[i], uv[i], rect, color, style.extra, page, style.mode});
}

} // namespace eng
