#include "platform/render/Textures.h"

#include "platform/Workers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <set>
#include <thread>

namespace eng {

void Textures::add(const std::string& name, Painter painter) {
    painters_[name] = {std::move(painter)};
    cache_.erase(name);
    ++versions_[name];
}

void Textures::addImage(const std::string& name, Image img) {
    // An empty painter marks a name whose pixels were given directly.
    painters_[name] = {};
    cache_[name] = std::move(img);
    ++versions_[name];
}

const Image& Textures::image(const std::string& name) {
    static const Image kEmpty;
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto p = painters_.find(name);
    if (p == painters_.end() || !p->second.painter) return kEmpty;
    return cache_[name] = p->second();
}

void Textures::release(const std::string& name) {
    auto p = painters_.find(name);
    if (p != painters_.end() && p->second.painter) cache_.erase(name);
}

void Textures::paint(std::vector<std::string> names) {
    // In the order asked for: a frame asks for its large backdrop and table first, and they
    // are best started first.
    std::set<std::string> seen;
    std::erase_if(names, [&](const std::string& n) {
        auto p = painters_.find(n);
        return p == painters_.end() || !p->second.painter || painted(n) || !seen.insert(n).second;
    });
    std::vector<Image> images(names.size());
    std::vector<std::exception_ptr> errors(names.size());
    std::atomic<size_t> next{0};
    // Workers take the next picture as they finish one; the painters only read their own
    // captures, and each result has its own slot.
    auto work = [&] {
        for (size_t i; (i = next++) < names.size();)
            try {
                images[i] = painters_.at(names[i])();
            } catch (...) {
                errors[i] = std::current_exception();
            }
    };
    const size_t workers = std::min<size_t>(names.size(), workerThreads());
    std::vector<std::thread> pool;
    for (size_t w = 1; w < workers; ++w)
        pool.emplace_back(work);
    work();
    for (auto& t : pool)
        t.join();
    for (size_t i = 0; i < names.size(); ++i) {
        if (errors[i]) std::rethrow_exception(errors[i]);
        cache_[names[i]] = std::move(images[i]);
    }
}

unsigned Textures::version(const std::string& name) const {
    auto it = versions_.find(name);
    return it == versions_.end() ? 0 : it->second;
}

float Textures::scale(const std::string& name) const {
    auto p = painters_.find(name);
    return p == painters_.end() ? 1 : p->second.scale;
}

bool Textures::setScale(const std::string& name, float scale) {
    auto p = painters_.find(name);
    if (p == painters_.end() || !p->second.painter) return false;
    if (p->second.scale != scale) {
        p->second.scale = scale;
        cache_.erase(name);
        ++versions_[name];
    }
    return true;
}

} // namespace eng
