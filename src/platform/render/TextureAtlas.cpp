#include "platform/render/TextureAtlas.h"

#include <GL/glcorearb.h>
#include <algorithm>

namespace eng {

namespace {
constexpr int kTextPadding = 1, kImagePadding = 8;
/// Mip levels of image pages: enough for balls seen small, few enough for the padding.
constexpr int kMipLevels = 4;

uint32_t premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    auto ch = [&](int shift) { return (((p >> shift) & 0xFFu) * a + 127) / 255 << shift; };
    return ch(0) | ch(8) | ch(16) | a << 24;
}

/// Box filter by an integer factor, for pictures larger than a page.
Image shrink(const Image& img, int f) {
    Image out(std::max(1, img.width / f), std::max(1, img.height / f));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
            for (int sy = y * f; sy < std::min(img.height, (y + 1) * f); ++sy)
                for (int sx = x * f; sx < std::min(img.width, (x + 1) * f); ++sx, ++n)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += (img.at(sx, sy) >> (8 * c)) & 0xFFu;
            uint32_t p = 0;
            for (int c = 0; c < 4; ++c)
                p |= (sum[c] / std::max(1u, n)) << (8 * c);
            out.at(x, y) = p;
        }
    return out;
}
} // namespace

TextureAtlas::TextureAtlas(int pageSize, int imagePages)
    : size_(pageSize), text_{AtlasPacker(pageSize, 1), 0, kTextPadding},
      images_{AtlasPacker(pageSize, imagePages), 1, kImagePadding} {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    texture_ = tex;
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, kMipLevels - 1);
}

TextureAtlas::~TextureAtlas() {
    GLuint tex = texture_;
    glDeleteTextures(1, &tex);
}

std::optional<AtlasSlot> TextureAtlas::add(Pool pool, const Image& img) {
    if (img.empty()) return std::nullopt;
    Region& r = region(pool);
    const int pad = r.padding, room = size_ - 2 * pad;
    const int f = (std::max(img.width, img.height) + room - 1) / room;
    const Image shrunk = f > 1 ? shrink(img, f) : Image();
    const Image& pic = f > 1 ? shrunk : img;
    const int w = pic.width + 2 * pad, h = pic.height + 2 * pad;
    auto place = r.packer.insert(w, h);
    if (!place) return std::nullopt;
    const int page = r.firstPage + place->page;
    while (int(pages_.size()) <= page)
        pages_.emplace_back(size_, size_);
    Image& dst = pages_[size_t(page)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - pad, 0, pic.width - 1);
            const int sy = std::clamp(y - pad, 0, pic.height - 1);
            dst.at(place->x + x, place->y + y) = premultiply(pic.at(sx, sy));
        }
    dirty_.push_back({page, place->x, place->y, w, h});
    if (pool == Pool::Images) imagesChanged_ = true;
    const float s = float(size_);
    return AtlasSlot{
        page, Vec4((place->x + pad) / s, (place->y + pad) / s, pic.width / s, pic.height / s),
        pic.width, pic.height};
}

void TextureAtlas::clear(Pool pool) {
    // The pixels stay allocated and are overwritten as pictures come back.
    region(pool).packer.clear();
}

void TextureAtlas::upload() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The text page and the first image page from the start, so the sampler always has
    // storage behind it.
    while (pages_.size() < 2)
        pages_.emplace_back(size_, size_);
    if (int(pages_.size()) > allocatedPages_) {
        // Growing the array reallocates it: upload what every page holds again.
        allocatedPages_ = int(pages_.size());
        for (int level = 0; level < kMipLevels; ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, std::max(1, size_ >> level),
                         std::max(1, size_ >> level), allocatedPages_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        dirty_.clear();
        for (int p = 0; p < allocatedPages_; ++p) {
            const int rows = p < images_.firstPage
                                 ? text_.packer.usedHeight(p - text_.firstPage)
                                 : images_.packer.usedHeight(p - images_.firstPage);
            if (rows > 0) dirty_.push_back({p, 0, 0, size_, rows});
        }
        imagesChanged_ = true;
    }
    if (dirty_.empty()) return;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, size_);
    for (const Dirty& d : dirty_) {
        const Image& page = pages_[size_t(d.page)];
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, d.x, d.y, d.page, d.w, d.h, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, &page.pixels[size_t(d.y) * size_ + d.x]);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Text is read at full size only, so new text needs no mip levels.
    if (imagesChanged_) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    imagesChanged_ = false;
    dirty_.clear();
}

void TextureAtlas::bind(int unit) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, GLuint(texture_));
    upload();
}

} // namespace eng
