#include "platform/render/AtlasPacker.h"

namespace eng {

std::optional<AtlasPacker::Place> AtlasPacker::insertInto(int page, int w, int h) {
    Page& p = pages_[size_t(page)];
    // The lowest shelf that fits wastes the least height.
    Shelf* best = nullptr;
    for (auto& s : p.shelves)
        if (s.height >= h && s.x + w <= size_ && (!best || s.height < best->height)) best = &s;
    if (!best) {
        if (p.top + h > size_) return std::nullopt;
        p.shelves.push_back({p.top, h, 0});
        p.top += h;
        best = &p.shelves.back();
    }
    const Place place{page, best->x, best->y};
    best->x += w;
    return place;
}

std::optional<AtlasPacker::Place> AtlasPacker::insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > size_ || h > size_) return std::nullopt;
    for (int i = 0; i < pages(); ++i)
        if (auto place = insertInto(i, w, h)) return place;
    if (pages() >= maxPages_) return std::nullopt;
    pages_.emplace_back();
    return insertInto(pages() - 1, w, h);
}

} // namespace eng
