#include "platform/backend/render/TextureAtlas.h"

#include <GL/glcorearb.h>
#include <algorithm>

namespace eng {

namespace {
constexpr int kTextPadding = 1, kImagePadding = 8;
/// Mip levels: enough for balls seen small, few enough for the padding.
constexpr int kMipLevels = 4;

uint32_t premultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    // Most pixels are opaque or clear.
    if (a == 0xFFu) return p;
    if (a == 0) return 0;
    auto ch = [&](int shift) { return (((p >> shift) & 0xFFu) * a + 127) / 255 << shift; };
    return ch(0) | ch(8) | ch(16) | a << 24;
}

/// One channel average of four premultiplied pixels, rounded.
uint32_t average(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((a >> shift) & 0xFFu) + ((b >> shift) & 0xFFu) +
                             ((c >> shift) & 0xFFu) + ((d >> shift) & 0xFFu);
        out |= ((sum + 2) / 4) << shift;
    }
    return out;
}

/// The next smaller mip level of `w` × `h` pixels (both even), rows `stride` apart.
std::vector<uint32_t> halve(const uint32_t* src, int w, int h, int stride) {
    std::vector<uint32_t> out(size_t(w / 2) * size_t(h / 2));
    for (int y = 0; y < h / 2; ++y) {
        const uint32_t* r0 = src + size_t(2 * y) * size_t(stride);
        const uint32_t* r1 = r0 + stride;
        for (int x = 0; x < w / 2; ++x)
            out[size_t(y) * size_t(w / 2) + size_t(x)] =
                average(r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]);
    }
    return out;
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
    for (int y = 0; y < h; ++y) {
        const uint32_t* src =
            &pic.pixels[size_t(std::clamp(y - pad, 0, pic.height - 1)) * size_t(pic.width)];
        uint32_t* out = &dst.at(place->x, place->y + y);
        for (int x = 0; x < w; ++x)
            out[x] = premultiply(src[std::clamp(x - pad, 0, pic.width - 1)]);
    }
    dirty_.push_back({page, place->x, place->y, w, h});
    const float s = float(size_);
    return AtlasSlot{
        page, Vec4((place->x + pad) / s, (place->y + pad) / s, pic.width / s, pic.height / s),
        pic.width, pic.height};
}

void TextureAtlas::clear(Pool pool) {
    // The pixels stay allocated and are overwritten as pictures come back.
    region(pool).packer.clear();
}

void TextureAtlas::reserve() {
    // The text page and the first image page from the start, so the sampler always has
    // storage behind it.
    while (pages_.size() < 2)
        pages_.emplace_back(size_, size_);
    if (int(pages_.size()) <= allocatedPages_) return;
    // Growing the array reallocates it: upload what every page holds again.
    glBindTexture(GL_TEXTURE_2D_ARRAY, GLuint(texture_));
    allocatedPages_ = int(pages_.size());
    for (int level = 0; level < kMipLevels; ++level)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, std::max(1, size_ >> level),
                     std::max(1, size_ >> level), allocatedPages_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    dirty_.clear();
    for (int p = 0; p < allocatedPages_; ++p) {
        const int rows = p < images_.firstPage ? text_.packer.usedHeight(p - text_.firstPage)
                                               : images_.packer.usedHeight(p - images_.firstPage);
        if (rows > 0) dirty_.push_back({p, 0, 0, size_, rows});
    }
}

void TextureAtlas::upload() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    reserve();
    for (const Dirty& d : dirty_) {
        const Image& page = pages_[size_t(d.page)];
        glPixelStorei(GL_UNPACK_ROW_LENGTH, size_);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, d.x, d.y, d.page, d.w, d.h, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, &page.pixels[size_t(d.y) * size_ + d.x]);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        uploadMips(d);
    }
    dirty_.clear();
}

void TextureAtlas::uploadMips(const Dirty& d) {
    // Only the changed part, widened to whole blocks of the smallest level: regenerating
    // the whole array in the driver costs far more (in software GL, a good part of the
    // start-up). Text gets them too, for when a panel is drawn scaled down.
    constexpr int block = 1 << (kMipLevels - 1);
    const int x0 = d.x / block * block, y0 = d.y / block * block;
    const int x1 = std::min(size_, (d.x + d.w + block - 1) / block * block);
    const int y1 = std::min(size_, (d.y + d.h + block - 1) / block * block);
    int w = x1 - x0, h = y1 - y0;
    std::vector<uint32_t> level =
        halve(&pages_[size_t(d.page)].pixels[size_t(y0) * size_ + x0], w, h, size_);
    for (int l = 1; l < kMipLevels; ++l) {
        w /= 2;
        h /= 2;
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, l, x0 >> l, y0 >> l, d.page, w, h, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, level.data());
        if (l + 1 < kMipLevels) level = halve(level.data(), w, h, w);
    }
}

void TextureAtlas::bind(int unit) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, GLuint(texture_));
    upload();
}

} // namespace eng
