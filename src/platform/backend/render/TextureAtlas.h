#pragma once
// Pictures packed into the pages of one GL array texture, so quads with different pictures
// share a draw call. The texture is only as large as what it holds: it grows as pictures
// arrive, and pictures that have not been drawn for a while are dropped and the rest packed
// again. A picture is kept no larger than it is drawn, and made again larger when it is drawn
// larger. Its pixels are kept only until they are uploaded; moving pictures copies them from
// texture to texture.
#include "platform/render/AtlasPacker.h"
#include "platform/render/Image.h"
#include "platform/render/QuadBatch.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class TextureAtlas {
  public:
    struct Options {
        int sheet = 0;     ///< written into the slots, to tell atlases apart in a batch
        int maxSize = 0;   ///< largest page side
        int maxPages = 1;  ///< pages of the array at most
        int mipLevels = 1; ///< 1 for pictures drawn at their size or larger
        int padding = 1;   ///< pixels of repeated edge around each picture
    };
    explicit TextureAtlas(const Options& options);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    /// Runs before pictures move in the texture, to draw what uses their old places.
    void onMove(std::function<void()> f) { beforeMove_ = std::move(f); }
    /// Starts a frame: what this frame does not draw may be dropped later.
    void beginFrame();
    /// The picture under `key` made from `version` of its pixels (marked as drawn this
    /// frame), or nullptr. Also nullptr when it was made smaller than `need` pixels: it is to
    /// be added again.
    const AtlasSlot* find(const std::string& key, unsigned version = 0, Vec2 need = Vec2(0));
    /// Adds a straight-alpha picture under `key`, replacing an earlier one: stored
    /// premultiplied, shrunk to cover `need` pixels (0: kept whole) and to fit a page. A
    /// picture added again because it outgrew its size is made at least twice as large, so an
    /// animation makes it again only a few times. Nullptr when even an emptied atlas has no
    /// room.
    const AtlasSlot* add(const std::string& key, const Image& img, unsigned version = 0,
                         Vec2 need = Vec2(0));
    /// Uploads what changed (growing or repacking the texture first) and leaves it bound to
    /// the active texture unit.
    void upload();
    unsigned texture() const { return texture_; }
    /// Size of the texture's pages in texels (slots are given in texels too).
    int width() const { return allocated_.w; }
    int height() const { return allocated_.h; }
    int pages() const { return allocated_.pages; }

  private:
    struct Place {
        int page = -1, x = 0, y = 0;
        bool operator==(const Place&) const = default;
    };
    struct Entry {
        AtlasSlot slot;
        unsigned version = 0;
        long lastDrawn = 0;
        float scale = 1;               ///< of the picture as it was painted
        float most = 1;                ///< the largest scale a page holds
        bool outgrown = false;         ///< drawn larger than it was made
        int w = 0, h = 0;              ///< padded size
        Place at;                      ///< where the packer put it
        Place resident;                ///< where it lies in the texture (page -1: not there)
        std::vector<uint32_t> pending; ///< padded premultiplied pixels not uploaded yet
    };
    struct Extent {
        int w = 0, h = 0, pages = 0;
        bool operator==(const Extent&) const = default;
    };
    bool insert(Entry& e);
    /// Packs the entries drawn since `since` again (tallest first) and drops the others.
    void repack(long since);
    /// The packer's starting width that packs `kept` (in order) into the smallest texture.
    int tightestWidth(const std::vector<Entry*>& kept) const;
    Extent needed() const;
    void reallocate(const Extent& size);
    void uploadEntry(Entry& e);

    Options opt_;
    AtlasPacker packer_;
    std::map<std::string, Entry> entries_;
    std::function<void()> beforeMove_;
    long frame_ = 0;
    Extent allocated_;
    bool moved_ = false; ///< repacked since the last upload
    bool grown_ = false; ///< grown around new pictures since the last repack
    unsigned texture_ = 0, copyFbo_ = 0;
};

} // namespace eng
