#pragma once
// Named textures. The game registers a painter per name; a renderer that needs the pixels
// calls it once. Headless runs never paint.
#include "platform/render/Image.h"

#include <functional>
#include <map>
#include <string>

namespace eng {

class Textures {
  public:
    using Painter = std::function<Image()>;
    void add(const std::string& name, Painter painter);
    /// An image given directly, such as a downloaded icon. Replaces any earlier one.
    void addImage(const std::string& name, Image img);
    bool has(const std::string& name) const { return painters_.count(name) > 0; }
    /// The pixels, painted on first use; an empty image for an unknown name.
    const Image& image(const std::string& name);
    /// Bumped when a texture is replaced, so renderers can upload it again.
    unsigned version(const std::string& name) const;

  private:
    std::map<std::string, Painter> painters_;
    std::map<std::string, Image> cache_;
    std::map<std::string, unsigned> versions_;
};

} // namespace eng
