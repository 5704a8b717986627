#pragma once
// A floating-point picture that painters build up shape by shape, then turn into an image.
#include "platform/render/Image.h"
#include "scenes/art/Shapes.h"

#include <functional>
#include <vector>

namespace art {

/// The colour of a fill at a pixel (pixel coordinates, origin top left, y down).
using Paint = std::function<eng::Color(eng::Vec2)>;

/// A rectangle of pixel coordinates.
struct Area {
    eng::Vec2 min{-1e9f}, max{1e9f};
};

/// Pixels are addressed by their centres: pixel (x, y) is the point (x + 0.5, y + 0.5).
/// A canvas painted at `scale` holds that many pixels per picture pixel, for a display
/// denser than the picture; painters still work in the picture's own pixels.
class Canvas {
  public:
    Canvas(int width, int height, float scale = 1);
    /// In picture pixels, whatever the scale.
    int width() const { return width_; }
    int height() const { return height_; }
    eng::Vec2 size() const { return {float(width_), float(height_)}; }

    /// Paints over what is there wherever `shape` covers the pixel. `soft` is the width in
    /// pixels over which the edge fades: 1 anti-aliases (over one pixel at any scale), more
    /// blurs. `area` only bounds the work, for small shapes on large canvases.
    void fill(const Shape& shape, const Paint& paint, float soft = 1, Area area = {});
    void fill(const Shape& shape, const eng::Color& color, float soft = 1, Area area = {});
    /// Multiplies the colour (not the alpha) of every covered pixel by `k(p)`.
    void darken(const Shape& shape, const std::function<float(eng::Vec2)>& k, float soft = 1);
    /// Clears every covered pixel to transparent (a hole).
    void erase(const Shape& shape, float soft = 1);

    /// Straight-alpha colour of a pixel of the painted image.
    eng::Color at(int x, int y) const;
    eng::Image image() const;

  private:
    template <class F> void each(const Shape& shape, float soft, Area area, F&& f);
    int width_, height_;
    float scale_;
    int pixelWidth_, pixelHeight_;  ///< of the painted image
    std::vector<eng::Vec4> pixels_; ///< premultiplied
};

/// Coverage of a signed distance d by an edge `soft` wide: 1 inside, 0 outside.
float coverage(float d, float soft = 1);

} // namespace art
