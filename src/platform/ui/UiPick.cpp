#include "platform/ui/UiPick.h"

#include "platform/SceneObject.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiOrder.h"

namespace eng {

SceneObject* pickUi(const Scene& scene, Vec2 p, const Screen& screen) {
    const auto order = uiDrawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->screenRect(screen).contains(p) &&
            (*it)->visibleArea(screen).contains(p))
            return &(*it)->object();
    return nullptr;
}

} // namespace eng
