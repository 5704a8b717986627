#include "platform/render/TextureAtlas.h"

#include <GL/glcorearb.h>
#include <algorithm>

namespace eng {

namespace {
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

TextureAtlas::TextureAtlas(int pageSize, int maxPages, int padding, int mipLevels)
    : packer_(pageSize, maxPages), padding_(padding), mipLevels_(std::max(1, mipLevels)) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    texture_ = tex;
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    mipLevels_ > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, mipLevels_ - 1);
}

TextureAtlas::~TextureAtlas() {
    GLuint tex = texture_;
    glDeleteTextures(1, &tex);
}

std::optional<AtlasSlot> TextureAtlas::add(const Image& img) {
    if (img.empty()) return std::nullopt;
    const int room = packer_.pageSize() - 2 * padding_;
    const int f = (std::max(img.width, img.height) + room - 1) / room;
    const Image shrunk = f > 1 ? shrink(img, f) : Image();
    const Image& pic = f > 1 ? shrunk : img;
    const int w = pic.width + 2 * padding_, h = pic.height + 2 * padding_;
    auto place = packer_.insert(w, h);
    if (!place) return std::nullopt;
    const int size = packer_.pageSize();
    while (int(pages_.size()) <= place->page)
        pages_.emplace_back(size, size);
    Image& page = pages_[size_t(place->page)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - padding_, 0, pic.width - 1);
            const int sy = std::clamp(y - padding_, 0, pic.height - 1);
            page.at(place->x + x, place->y + y) = premultiply(pic.at(sx, sy));
        }
    dirty_.push_back({place->page, place->x, place->y, w, h});
    const float s = float(size);
    return AtlasSlot{
        place->page,
        Vec4((place->x + padding_) / s, (place->y + padding_) / s, pic.width / s, pic.height / s),
        pic.width, pic.height};
}

void TextureAtlas::clear() {
    packer_.clear();
    // The pixels stay allocated and are overwritten as pictures come back.
    dirty_.clear();
}

void TextureAtlas::upload() {
    const int size = packer_.pageSize();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // A page from the start, so the sampler always has storage behind it.
    if (pages_.empty()) pages_.emplace_back(size, size);
    if (int(pages_.size()) > allocatedPages_) {
        // Growing the array reallocates it: upload every page again.
        allocatedPages_ = int(pages_.size());
        for (int level = 0; level < mipLevels_; ++level)
            glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, std::max(1, size >> level),
                         std::max(1, size >> level), allocatedPages_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        dirty_.clear();
        for (int p = 0; p < allocatedPages_; ++p)
            dirty_.push_back({p, 0, 0, size, size});
    }
    if (dirty_.empty()) return;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, size);
    for (const Dirty& d : dirty_) {
        const Image& page = pages_[size_t(d.page)];
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, d.x, d.y, d.page, d.w, d.h, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, &page.pixels[size_t(d.y) * size + d.x]);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (mipLevels_ > 1) glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    dirty_.clear();
}

void TextureAtlas::bind(int unit) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, GLuint(texture_));
    upload();
}

} // namespace eng
