#include "platform/backend/render/TextureAtlas.h"

#include "platform/render/ImageScale.h"

#include <GL/glcorearb.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {
/// Pictures not drawn for this many frames may be dropped.
constexpr long kStaleFrames = 60;
/// The texture grows in steps of this many texels, so a new text does not reallocate it.
constexpr int kGrain = 128;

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

/// The next smaller mip level of `w` × `h` pixels (both even).
std::vector<uint32_t> halve(const std::vector<uint32_t>& src, int w, int h) {
    std::vector<uint32_t> out(size_t(w / 2) * size_t(h / 2));
    for (int y = 0; y < h / 2; ++y) {
        const uint32_t* r0 = &src[size_t(2 * y) * size_t(w)];
        const uint32_t* r1 = r0 + w;
        for (int x = 0; x < w / 2; ++x)
            out[size_t(y) * size_t(w / 2) + size_t(x)] =
                average(r0[2 * x], r0[2 * x + 1], r1[2 * x], r1[2 * x + 1]);
    }
    return out;
}

int roundUp(int v, int step) {
    return (v + step - 1) / step * step;
}
} // namespace

TextureAtlas::TextureAtlas(const Options& options)
    : opt_(options), packer_(options.maxSize, options.maxPages) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    copyFbo_ = fbo;
}

TextureAtlas::~TextureAtlas() {
    GLuint tex = texture_, fbo = copyFbo_;
    if (tex) glDeleteTextures(1, &tex);
    glDeleteFramebuffers(1, &fbo);
}

void TextureAtlas::beginFrame() {
    ++frame_;
    const long since = frame_ - kStaleFrames;
    long stale = 0, held = 0;
    for (const auto& [key, e] : entries_)
        (e.lastDrawn < since ? stale : held) += long(e.w) * e.h;
    const long allocated = long(allocated_.w) * allocated_.h * allocated_.pages;
    // Pack again once an eighth of the texture holds pictures no longer drawn, or once it has
    // grown around new pictures to a third more than those drawn lately need.
    if (stale * 8 > allocated || (grown_ && held * 4 < allocated * 3)) repack(since);
}

const AtlasSlot* TextureAtlas::find(const std::string& key, unsigned version, Vec2 need) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.version != version) return nullptr;
    Entry& e = it->second;
    // A pixel of slack: positions and sizes at sub-pixel steps do not make it again.
    if (e.scale < e.most &&
        (need.x > float(e.slot.width) + 1 || need.y > float(e.slot.height) + 1)) {
        e.outgrown = true;
        return nullptr;
    }
    e.lastDrawn = frame_;
    return &e.slot;
}

const AtlasSlot* TextureAtlas::add(const std::string& key, const Image& img, unsigned version,
                                   Vec2 need) {
    if (img.empty()) return nullptr;
    float least = 0;
    if (auto it = entries_.find(key); it != entries_.end()) {
        if (it->second.outgrown) least = 2 * it->second.scale;
        entries_.erase(it);
    }
    const int pad = opt_.padding, room = opt_.maxSize - 2 * pad;
    const Vec2 size(float(img.width), float(img.height));
    const float most = std::min(1.0f, float(room) / std::max(size.x, size.y));
    float scale = most;
    if (need.x > 0 || need.y > 0)
        scale = std::min(scale, std::max({need.x / size.x, need.y / size.y, least}));
    const Image pic = shrinkTo(premultiplied(img), int(std::ceil(size.x * scale)),
                               int(std::ceil(size.y * scale)));
    // Whole blocks of the smallest mip level, so each level of a picture is its own.
    const int block = 1 << (opt_.mipLevels - 1);
    Entry e;
    e.version = version;
    e.lastDrawn = frame_;
    e.scale = float(pic.width) / size.x;
    e.most = std::ceil(size.x * most) / size.x;
    e.w = std::min(opt_.maxSize, roundUp(pic.width + 2 * pad, block));
    e.h = std::min(opt_.maxSize, roundUp(pic.height + 2 * pad, block));
    e.slot.sheet = opt_.sheet;
    e.slot.width = pic.width;
    e.slot.height = pic.height;
    e.pending.resize(size_t(e.w) * size_t(e.h));
    for (int y = 0; y < e.h; ++y) {
        const uint32_t* src =
            &pic.pixels[size_t(std::clamp(y - pad, 0, pic.height - 1)) * size_t(pic.width)];
        uint32_t* out = &e.pending[size_t(y) * size_t(e.w)];
        for (int x = 0; x < e.w; ++x)
            out[x] = src[std::clamp(x - pad, 0, pic.width - 1)];
    }
    Entry& added = entries_.emplace(key, std::move(e)).first->second;
    if (!insert(added)) {
        // Full: keep only what this frame draws.
        if (beforeMove_) beforeMove_();
        repack(frame_);
    }
    if (added.at.page < 0) {
        entries_.erase(key);
        return nullptr;
    }
    return &added.slot;
}

bool TextureAtlas::insert(Entry& e) {
    const auto p = packer_.insert(e.w, e.h);
    e.at = p ? Place{p->page, p->x, p->y} : Place{};
    if (!p) return false;
    const float pad = float(opt_.padding);
    e.slot.page = p->page;
    e.slot.rect =
        Vec4(float(p->x) + pad, float(p->y) + pad, float(e.slot.width), float(e.slot.height));
    return true;
}

int TextureAtlas::tightestWidth(const std::vector<Entry*>& kept) const {
    double area = 0;
    for (const Entry* e : kept)
        area += double(e->w) * e->h;
    // Tried from a square holding them all to a whole page wide: a few large pictures pack
    // best at one width, many small ones at another.
    int best = opt_.maxSize;
    long bestArea = std::numeric_limits<long>::max();
    for (int width = roundUp(int(std::sqrt(area)), kGrain); width <= opt_.maxSize;
         width += kGrain) {
        AtlasPacker trial(opt_.maxSize, opt_.maxPages);
        trial.clear(width);
        int w = 0, h = 0, pages = 0;
        bool fits = true;
        for (const Entry* e : kept) {
            const auto p = trial.insert(e->w, e->h);
            if (!(fits = p.has_value())) break;
            w = std::max(w, p->x + e->w);
            h = std::max(h, p->y + e->h);
            pages = std::max(pages, p->page + 1);
        }
        const long used = long(roundUp(w, kGrain)) * roundUp(h, kGrain) * pages;
        if (fits && used < bestArea) {
            bestArea = used;
            best = width;
        }
    }
    return best;
}

void TextureAtlas::repack(long since) {
    std::erase_if(entries_, [since](const auto& kv) { return kv.second.lastDrawn < since; });
    std::vector<Entry*> kept;
    for (auto& [key, e] : entries_)
        kept.push_back(&e);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Entry* a, const Entry* b) { return a->h > b->h; });
    packer_.clear(tightestWidth(kept));
    grown_ = false;
    for (Entry* e : kept)
        insert(*e);
    // What no longer fits comes back when it is drawn again.
    std::erase_if(entries_, [](const auto& kv) { return kv.second.at.page < 0; });
    moved_ = true;
}

TextureAtlas::Extent TextureAtlas::needed() const {
    Extent out{kGrain, kGrain, 1};
    for (const auto& [key, e] : entries_) {
        out.w = std::max(out.w, e.at.x + e.w);
        out.h = std::max(out.h, e.at.y + e.h);
        out.pages = std::max(out.pages, e.at.page + 1);
    }
    out.w = std::min(opt_.maxSize, roundUp(out.w, kGrain));
    out.h = std::min(opt_.maxSize, roundUp(out.h, kGrain));
    return out;
}

void TextureAtlas::reallocate(const Extent& size) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    opt_.mipLevels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, opt_.mipLevels - 1);
    for (int level = 0; level < opt_.mipLevels; ++level)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, std::max(1, size.w >> level),
                     std::max(1, size.h >> level), size.pages, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    if (texture_) {
        // Pictures already uploaded move from the old texture to the new one.
        GLint readFbo = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(copyFbo_));
        for (auto& [key, e] : entries_) {
            if (e.resident.page < 0) continue;
            for (int l = 0; l < opt_.mipLevels; ++l) {
                glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GLuint(texture_), l, e.resident.page);
                glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, l, e.at.x >> l, e.at.y >> l, e.at.page,
                                    e.resident.x >> l, e.resident.y >> l, e.w >> l, e.h >> l);
            }
            e.resident = e.at;
        }
        // Left attached, the old texture would live on in the framebuffer after its deletion.
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFbo));
        GLuint old = texture_;
        glDeleteTextures(1, &old);
    }
    texture_ = tex;
    allocated_ = size;
}

void TextureAtlas::upload() {
    const Extent want = needed();
    const bool grows =
        want.w > allocated_.w || want.h > allocated_.h || want.pages > allocated_.pages;
    grown_ = grown_ || (grows && !moved_);
    if (moved_ || grows)
        reallocate(moved_ ? want
                          : Extent{std::max(want.w, allocated_.w), std::max(want.h, allocated_.h),
                                   std::max(want.pages, allocated_.pages)});
    moved_ = false;
    glBindTexture(GL_TEXTURE_2D_ARRAY, GLuint(texture_));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (auto& [key, e] : entries_)
        if (!e.pending.empty() && e.at.page >= 0) uploadEntry(e);
}

void TextureAtlas::uploadEntry(Entry& e) {
    // Mip levels are averaged here from the picture alone: regenerating the whole array in
    // the driver costs far more (in software GL, a good part of the start-up).
    std::vector<uint32_t> level = std::move(e.pending);
    int w = e.w, h = e.h;
    for (int l = 0; l < opt_.mipLevels; ++l) {
        if (l > 0) {
            level = halve(level, w, h);
            w /= 2;
            h /= 2;
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, l, e.at.x >> l, e.at.y >> l, e.at.page, w, h, 1,
                        GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    e.pending = {};
    e.resident = e.at;
}

} // namespace eng
