#include "platform/render/FrameChange.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kSubPixels = 8; ///< corner steps per pixel
constexpr float kColorLevels = 255;
constexpr float kUvSteps = 4096; ///< picture coordinate steps across a picture
constexpr float kAtlasSteps = 65536;
constexpr float kTurnSteps = 2048; ///< steps of a ball's rotation quaternion
constexpr int kMargin = 1;         ///< antialiased edges reach into the next pixel

/// FNV-1a over the quantised values.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(long v) {
        auto u = uint64_t(v);
        for (int i = 0; i < 8; ++i) {
            h ^= (u >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    void add(float v, float steps) { add(std::lround(double(v) * steps)); }
};

uint64_t colorKey(const Color& c) {
    Hash h;
    for (float v : {c.r, c.g, c.b, c.a})
        h.add(v, kColorLevels);
    return h.h;
}
} // namespace

void PixelBox::add(const PixelBox& o) {
    if (o.empty()) return;
    if (empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

PixelBox FrameChange::update(const QuadBatch& batch, const Screen& screen,
                             const Color& background) {
    const float w = float(screen.width), h = float(screen.height);
    const PixelBox whole{0, 0, screen.width, screen.height};
    const auto& v = batch.vertices();
    next_.clear();
    for (size_t q = 0; q < batch.quads(); ++q) {
        const QuadVertex* c = &v[q * 4];
        Hash key;
        float lx = 1e30f, ly = 1e30f, hx = -1e30f, hy = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const float x = (c[i].pos.x + 1) * 0.5f * w, y = (c[i].pos.y + 1) * 0.5f * h;
            key.add(x, kSubPixels);
            key.add(y, kSubPixels);
            key.add(c[i].uv.x, kUvSteps);
            key.add(c[i].uv.y, kUvSteps);
            lx = std::min(lx, x);
            ly = std::min(ly, y);
            hx = std::max(hx, x);
            hy = std::max(hy, y);
        }
        for (int i = 0; i < 4; ++i) {
            key.add(c->rect[i], kAtlasSteps);
            key.add(c->color[i], kColorLevels);
        }
        key.add(long(c->page));
        key.add(long(c->mode));
        if (c->mode & kQuadSphere) {
            for (int i = 0; i < 4; ++i)
                key.add(c->extra[i], kTurnSteps);
        } else if (c->mode & kQuadRadial) {
            // The fill's edge is cut per pixel: it shows a change once it moves a pixel at
            // the corners, the farthest point from the centre.
            const float reach = 0.5f * std::hypot(hx - lx, hy - ly);
            key.add(c->extra.w, 2 * std::numbers::pi_v<float> * std::max(reach, 1.0f));
        } else {
            for (int i = 0; i < 3; ++i)
                key.add(c->extra[i], kSubPixels);
        }
        const PixelBox box{int(std::floor(lx)) - kMargin, int(std::floor(ly)) - kMargin,
                           int(std::ceil(hx)) + kMargin, int(std::ceil(hy)) + kMargin};
        next_.push_back({key.h, box});
    }

    PixelBox changed;
    const uint64_t bg = colorKey(background);
    if (!known_ || screen.width != screen_.width || screen.height != screen_.height ||
        bg != background_) {
        changed = whole;
    } else if (next_.size() == shown_.size()) {
        for (size_t i = 0; i < next_.size(); ++i)
            if (!(next_[i] == shown_[i])) {
                changed.add(shown_[i].box);
                changed.add(next_[i].box);
            }
    } else {
        // Quads came or went: everything between the common start and the common end.
        const size_t least = std::min(next_.size(), shown_.size());
        size_t head = 0, tail = 0;
        while (head < least && next_[head] == shown_[head])
            ++head;
        while (tail < least - head &&
               next_[next_.size() - 1 - tail] == shown_[shown_.size() - 1 - tail])
            ++tail;
        for (size_t i = head; i < shown_.size() - tail; ++i)
            changed.add(shown_[i].box);
        for (size_t i = head; i < next_.size() - tail; ++i)
            changed.add(next_[i].box);
    }
    changed = {std::max(changed.x0, 0), std::max(changed.y0, 0), std::min(changed.x1, whole.x1),
               std::min(changed.y1, whole.y1)};
    std::swap(shown_, next_);
    screen_ = screen;
    background_ = bg;
    known_ = true;
    return changed.empty() ? PixelBox{} : changed;
}

} // namespace eng
