#include "platform/render/AtlasPacker.h"

#include <algorithm>

namespace eng {

namespace {
/// A page starts this wide unless told otherwise, and widens by at least as much.
constexpr int kStartWidth = 512;
} // namespace

std::optional<AtlasPacker::Place> AtlasPacker::lowest(const std::vector<Segment>& sky, int w, int h,
                                                      int top) {
    // Every left end of a segment is a candidate: the rectangle rests on the highest segment
    // it spans. The lowest wins, then the leftmost.
    std::optional<Place> best;
    const int width = sky.back().x + sky.back().width;
    for (size_t i = 0; i < sky.size(); ++i) {
        const int x = sky[i].x;
        if (x + w > width) break;
        int y = 0;
        for (size_t k = i; k < sky.size() && sky[k].x < x + w; ++k)
            y = std::max(y, sky[k].y);
        if (y + h <= top && (!best || y < best->y)) best = Place{0, x, y};
    }
    return best;
}

std::optional<AtlasPacker::Place> AtlasPacker::insertInto(int page, int w, int h) {
    std::vector<Segment>& sky = pages_[size_t(page)].skyline;
    if (sky.empty())
        sky.push_back({0, 0, std::clamp(std::max(startWidth_, kStartWidth), w, size_)});
    std::optional<Place> at = lowest(sky, w, h, size_);
    while (!at) {
        // Out of height: the page widens, up to its full size.
        const int width = sky.back().x + sky.back().width;
        if (width >= size_) return std::nullopt;
        sky.push_back(
            {width, 0, std::min(size_, width + std::max({w, width, kStartWidth})) - width});
        at = lowest(sky, w, h, size_);
    }
    const int x = at->x, right = x + w;
    // The spanned segments give way to one at the rectangle's top; a segment it covers in
    // part keeps what sticks out on the right.
    auto first = std::find_if(sky.begin(), sky.end(), [x](const Segment& s) { return s.x == x; });
    auto last = first;
    while (last != sky.end() && last->x + last->width <= right)
        ++last;
    if (last != sky.end() && last->x < right) {
        last->width -= right - last->x;
        last->x = right;
    }
    sky.insert(sky.erase(first, last), Segment{x, at->y + h, w});
    // Neighbours at the same height merge, so the skyline stays short.
    for (size_t i = 0; i + 1 < sky.size();)
        if (sky[i].y == sky[i + 1].y) {
            sky[i].width += sky[i + 1].width;
            sky.erase(sky.begin() + long(i) + 1);
        } else {
            ++i;
        }
    return Place{page, x, at->y};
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
