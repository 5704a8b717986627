#include "table/BallPhysics.h"

eng::RigidBody& BallPhysics::makeBall(eng::SceneObject& obj) {
    obj.add<eng::SphereCollider>(radius).setMaterial(ballMaterial);
    auto& body = obj.add<eng::RigidBody>();
    body.setMass(mass);
    body.setDrag(0);
    body.setAngularDrag(0);
    body.setMaxAngularSpeed(maxAngularSpeed);
    body.setConstraints(eng::FreezePositionZ);
    body.setContinuous(true);
    return body;
}

eng::BoxCollider& BallPhysics::makeCushion(eng::SceneObject& obj, const eng::Vec3& size) {
    auto& box = obj.add<eng::BoxCollider>(size);
    box.setMaterial(cushionMaterial);
    return box;
}
