#include "platform/render/UiPass.h"

#include "platform/SceneObject.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiOrder.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
struct Placed {
    Rect rect;
    Vec2 scale; ///< pixels per reference pixel

    /// The rectangle's own scaling (a popping panel), beyond the UI scale.
    Vec2 stretch(const Screen& screen) const {
        return glm::abs(scale) / std::max(uiScale(screen), 1e-6f);
    }
    /// The size without that scaling, so that a picture is not made again for every frame of
    /// an animation.
    Vec2 restingSize(const Screen& screen) const {
        return Vec2(rect.w, rect.h) / glm::max(stretch(screen), Vec2(1e-6f));
    }
};

struct Canvas {
    const Screen& screen;
    QuadBatch& batch;

    Vec2 clip(Vec2 p) const {
        return {p.x / float(screen.width) * 2 - 1, 1 - p.y / float(screen.height) * 2};
    }
    void quad(const Rect& r, const Corners& uv, const QuadStyle& s) const {
        const Vec2 h(r.w / 2, r.h / 2);
        const Corners pos = {clip({r.x, r.y}), clip({r.x + r.w, r.y}), clip({r.x + r.w, r.y + r.h}),
                             clip({r.x, r.y + r.h})};
        // Shape coordinates in pixels from the centre, y down.
        const Corners local = {Vec2(-h.x, -h.y), Vec2(h.x, -h.y), Vec2(h.x, h.y), Vec2(-h.x, h.y)};
        batch.add(pos, local, uv, s);
    }
};

void drawImage(const UiImage& img, const Placed& at, const Canvas& canvas,
               const ImageLookup& images) {
    const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (img.color.a <= 0 || (img.fill != UiImage::Fill::None && fill <= 0)) return;
    QuadStyle s = imageStyle(images, img.sprite, img.color, {at.restingSize(canvas.screen)});
    Rect r = at.rect;
    Corners uv = kUnitUv;
    if (img.fill == UiImage::Fill::Horizontal) {
        r.w *= fill;
        uv[1].x = uv[2].x = fill;
    }
    if (img.fill == UiImage::Fill::Radial) {
        s.mode |= kQuadRadial;
        s.extra.w = fill;
    }
    if (!s.slot && img.cornerRadius > 0) {
        s.mode |= kQuadRounded;
        s.extra.x = r.w / 2;
        s.extra.y = r.h / 2;
        s.extra.z = img.cornerRadius * std::min(at.scale.x, at.scale.y);
    }
    canvas.quad(r, uv, s);
}

void drawRawImage(const UiRawImage& img, const Placed& at, const Canvas& canvas,
                  const ImageLookup& images) {
    if (img.color.a <= 0) return;
    canvas.quad(at.rect, kUnitUv,
                imageStyle(images, img.texture, img.color, {at.restingSize(canvas.screen)}));
}

void drawText(const UiText& text, const Placed& at, const Canvas& canvas, const TextLookup& texts) {
    if (text.text.empty() || text.color.a <= 0) return;
    // Text is rendered at the UI scale; the rectangle's own scaling (a popping panel)
    // stretches the quad so the cache is not refilled on every frame of an animation.
    const float ui = uiScale(canvas.screen);
    const Vec2 stretch = at.stretch(canvas.screen);
    TextRequest req;
    req.text = text.text;
    req.pixelSize = int(std::lround(text.fontSize * ui));
    req.bold = text.bold;
    req.wrapWidth = std::max(1, int(at.rect.w / std::max(stretch.x, 1e-6f)));
    req.align = text.align;
    const AtlasSlot* slot = texts(req);
    if (!slot) return;
    const Rect& r = at.rect;
    const float w = float(slot->width) * stretch.x, h = float(slot->height) * stretch.y;
    float x = r.x + (r.w - w) / 2;
    if (text.align == UiText::Align::Left) x = r.x;
    if (text.align == UiText::Align::Right) x = r.x + r.w - w;
    float y = r.y + (r.h - h) / 2;
    if (stretch == Vec2(1)) {
        // Whole pixels keep unscaled glyphs sharp.
        x = std::round(x);
        y = std::round(y);
    }
    QuadStyle s;
    s.mode = kQuadText;
    s.slot = slot;
    s.color = text.color;
    canvas.quad({x, y, w, h}, kUnitUv, s);
}
} // namespace

void buildUiPass(const Scene& scene, const Screen& screen, const ImageLookup& images,
                 const TextLookup& texts, QuadBatch& batch) {
    const Canvas canvas{screen, batch};
    for (UiRect* rect : uiDrawOrder(scene)) {
        const Placed at{rect->screenRect(screen), rect->pixelScale(screen)};
        if (at.rect.w <= 0 || at.rect.h <= 0) continue;
        for (auto& c : rect->object().components()) {
            if (!c->enabled()) continue;
            if (auto* img = dynamic_cast<const UiImage*>(c.get()))
                drawImage(*img, at, canvas, images);
            if (auto* raw = dynamic_cast<const UiRawImage*>(c.get()))
                drawRawImage(*raw, at, canvas, images);
            if (auto* text = dynamic_cast<const UiText*>(c.get()))
                drawText(*text, at, canvas, texts);
        }
    }
}

} // namespace eng
