#pragma once
// Skyline packing of rectangles into square pages, for texture atlases. Rectangles go as low
// as they fit within a width that widens only when the page's height is used up, so mixed
// sizes pack tightly into a corner near the area they hold (what the texture must hold).
#include <optional>
#include <vector>

namespace eng {

class AtlasPacker {
  public:
    struct Place {
        int page, x, y;
    };
    AtlasPacker(int pageSize, int maxPages) : size_(pageSize), maxPages_(maxPages) {}
    /// Room for a w x h rectangle, opening a new page when needed; nullopt when full.
    std::optional<Place> insert(int w, int h);
    int pages() const { return int(pages_.size()); }
    int pageSize() const { return size_; }
    /// Empties the pages; new ones start `width` wide (when packing again, about the square
    /// root of the area to come).
    void clear(int width = 0) {
        pages_.clear();
        startWidth_ = width;
    }

  private:
    /// A stretch of the skyline: columns x .. x + width are filled up to y.
    struct Segment {
        int x, y, width;
    };
    struct Page {
        std::vector<Segment> skyline; ///< from x = 0 to the page's present width
    };
    std::optional<Place> insertInto(int page, int w, int h);
    static std::optional<Place> lowest(const std::vector<Segment>& sky, int w, int h, int top);
    int size_, maxPages_;
    int startWidth_ = 0;
    std::vector<Page> pages_;
};

} // namespace eng
