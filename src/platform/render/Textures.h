#pragma once
// Named textures. The game registers a painter per name; a renderer that needs the pixels
// calls it, and lets the pixels go once it has its own copy. Headless runs never paint. Painters
// are pure functions of their captures, so the pictures one frame needs can be painted side by
// side. A painter paints at any scale: a picture drawn larger than its own size on a dense
// display is painted again at the display's density.
#include "platform/render/Image.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Textures {
  public:
    /// Paints the picture at `scale` pixels per pixel of its own size.
    using Painter = std::function<Image(float scale)>;
    /// Painted at scale 1 until told otherwise.
    void add(const std::string& name, Painter painter);
    /// An image given directly, such as a downloaded icon. Replaces any earlier one.
    void addImage(const std::string& name, Image img);
    bool has(const std::string& name) const { return painters_.count(name) > 0; }
    /// Whether the pixels are ready (image() would not paint).
    bool painted(const std::string& name) const { return cache_.count(name) > 0; }
    /// Paints those of `names` not painted yet, at the same time on the machine's cores.
    void paint(std::vector<std::string> names);
    /// Lets painted pixels go; they are painted again when asked for. Images given directly
    /// stay, having no painter.
    void release(const std::string& name);
    /// The pixels, painted on first use; an empty image for an unknown name.
    const Image& image(const std::string& name);
    /// Bumped when a texture is replaced or painted at another scale, so renderers can upload
    /// it again.
    unsigned version(const std::string& name) const;
    /// The scale `name` is painted at (1 for an image given directly).
    float scale(const std::string& name) const;
    /// Paints `name` at `scale` from now on, letting its pixels go; false for an image given
    /// directly, which cannot be painted finer.
    bool setScale(const std::string& name, float scale);

  private:
    struct Source {
        Painter painter; ///< empty for an image given directly
        float scale = 1;
        Image operator()() const { return painter(scale); }
    };
    std::map<std::string, Source> painters_;
    std::map<std::string, Image> cache_;
    std::map<std::string, unsigned> versions_;
};

} // namespace eng
