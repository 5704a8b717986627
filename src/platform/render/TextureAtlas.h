#pragma once
// Pictures packed into the pages of one GL array texture, so quads with different pictures
// share a draw call. Pages are kept in memory too, to re-upload them when the array grows.
#include "platform/render/AtlasPacker.h"
#include "platform/render/Image.h"
#include "platform/render/QuadBatch.h"

#include <optional>
#include <vector>

namespace eng {

class TextureAtlas {
  public:
    /// `padding` pixels of repeated edge around every picture keep filtering (and the
    /// smaller mip levels) from bleeding between neighbours.
    TextureAtlas(int pageSize, int maxPages, int padding, int mipLevels);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Adds a straight-alpha picture (stored premultiplied; shrunk when larger than a page);
    /// nullopt when the atlas is full.
    std::optional<AtlasSlot> add(const Image& img);
    void clear();
    /// Uploads what changed and binds the array to texture unit `unit`.
    void bind(int unit);

  private:
    void upload();
    struct Dirty {
        int page, x, y, w, h;
    };
    AtlasPacker packer_;
    int padding_, mipLevels_;
    std::vector<Image> pages_;
    std::vector<Dirty> dirty_;
    unsigned texture_ = 0;
    int allocatedPages_ = 0;
};

} // namespace eng
