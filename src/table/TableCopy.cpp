#include "table/TableCopy.h"

#include "platform/SceneObject.h"

TableCopy::TableCopy(const eng::PhysicsSnapshot& snapshot)
    : objects(world.build(snapshot, scene)) {}

eng::SceneObject* TableCopy::addBall(int index) {
    if (index < 0 || size_t(index) >= objects.size()) return nullptr;
    eng::SceneObject* obj = objects[size_t(index)];
    auto* body = obj->get<eng::RigidBody>();
    if (!body) return nullptr;
    cloth.add(*body);
    return obj;
}
