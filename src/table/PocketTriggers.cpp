#include "table/PocketTriggers.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/physics/Physics.h"

std::vector<eng::SceneObject*> pocketTriggers(const eng::Scene& scene) {
    std::vector<eng::SceneObject*> out;
    for (const auto& obj : scene.objects()) {
        if (!obj->activeInHierarchy() || !isPocketTag(obj->tag())) continue;
        if (auto* trigger = obj->get<eng::Collider>(); trigger && trigger->isTrigger())
            out.push_back(obj.get());
    }
    return out;
}

bool isPocketTag(const std::string& tag) {
    return tag.find("Pot") != std::string::npos;
}
