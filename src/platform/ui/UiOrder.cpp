#include "platform/ui/UiOrder.h"

#include "platform/Scene.h"
#include "platform/ui/Ui.h"

#include <algorithm>

namespace eng {

namespace {
void collect(const SceneObject& obj, std::vector<UiRect*>& out) {
    if (!obj.activeSelf() || obj.destroyed()) return;
    for (auto* r : obj.getAll<UiRect>())
        if (r->enabled()) out.push_back(r);
    for (auto* child : obj.children())
        collect(*child, out);
}
} // namespace

std::vector<UiRect*> uiDrawOrder(const Scene& scene) {
    std::vector<UiRect*> rects;
    for (auto& obj : scene.objects())
        if (!obj->parent()) collect(*obj, rects);
    std::vector<std::pair<int, UiRect*>> layered;
    layered.reserve(rects.size());
    for (auto* r : rects)
        layered.emplace_back(r->effectiveLayer(), r);
    std::stable_sort(layered.begin(), layered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < rects.size(); ++i)
        rects[i] = layered[i].second;
    return rects;
}

} // namespace eng
