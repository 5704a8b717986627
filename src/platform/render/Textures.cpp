#include "platform/render/Textures.h"

namespace eng {

void Textures::add(const std::string& name, Painter painter) {
    painters_[name] = std::move(painter);
    cache_.erase(name);
    ++versions_[name];
}

void Textures::addImage(const std::string& name, Image img) {
    // An empty painter marks a name whose pixels were given directly.
    painters_[name] = Painter{};
    cache_[name] = std::move(img);
    ++versions_[name];
}

const Image& Textures::image(const std::string& name) {
    static const Image kEmpty;
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto p = painters_.find(name);
    if (p == painters_.end() || !p->second) return kEmpty;
    return cache_[name] = p->second();
}

unsigned Textures::version(const std::string& name) const {
    auto it = versions_.find(name);
    return it == versions_.end() ? 0 : it->second;
}

} // namespace eng
