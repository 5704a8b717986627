#pragma once
// Shelf packing of rectangles into square pages, for texture atlases.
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
    void clear() { pages_.clear(); }

  private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::vector<Shelf> shelves;
        int top = 0;
    };
    std::optional<Place> insertInto(int page, int w, int h);
    int size_, maxPages_;
    std::vector<Page> pages_;
};

} // namespace eng
