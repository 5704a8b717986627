#pragma once
// Pictures packed into the pages of one GL array texture, so quads with different pictures
// share a draw call. Named textures and rendered texts have pools of their own pages: the
// text pool is emptied when full. Mip levels are made here as pictures arrive, for the
// changed part of a page only. Pages are kept in memory too, to upload them again when the
// array grows.
#include "platform/render/AtlasPacker.h"
#include "platform/render/Image.h"
#include "platform/render/QuadBatch.h"

#include <optional>
#include <vector>

namespace eng {

class TextureAtlas {
  public:
    enum class Pool { Images, Text };
    /// `imagePages` pages for pictures, one for texts, all `pageSize` square.
    TextureAtlas(int pageSize, int imagePages);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Adds a straight-alpha picture (stored premultiplied, shrunk when larger than a page);
    /// nullopt when the pool is full.
    std::optional<AtlasSlot> add(Pool pool, const Image& img);
    void clear(Pool pool);
    /// Uploads what changed and binds the array to texture unit `unit`.
    void bind(int unit);
    /// Gives the array storage for every page made so far (at least the text page and the
    /// first image page), as bind() does first: called early, the driver's work can overlap
    /// other work. Leaves the array bound to the active unit.
    void reserve();
    int pageSize() const { return size_; }

  private:
    struct Region {
        AtlasPacker packer;
        int firstPage, padding;
    };
    struct Dirty {
        int page, x, y, w, h;
    };
    Region& region(Pool pool) { return pool == Pool::Text ? text_ : images_; }
    void upload();
    /// Mip levels of a page's changed part, averaged here rather than by the driver.
    void uploadMips(const Dirty& d);

    int size_;
    // Padding repeats a picture's edge so filtering (and the smaller mip levels) does not
    // bleed between neighbours; text is always read at full size and needs little.
    Region text_, images_;
    std::vector<Image> pages_;
    std::vector<Dirty> dirty_;
    unsigned texture_ = 0;
    int allocatedPages_ = 0;
};

} // namespace eng
