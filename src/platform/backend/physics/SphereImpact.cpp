#include "platform/backend/physics/SphereImpact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <cmath>

namespace eng {

namespace {
const btSphereShape* sphereOf(const btCollisionObjectWrapper* w) {
    const btCollisionShape* s = w->getCollisionShape();
    return s->getShapeType() == SPHERE_SHAPE_PROXYTYPE ? static_cast<const btSphereShape*>(s)
                                                       : nullptr;
}

btVector3 velocityOf(const btCollisionObjectWrapper* w) {
    const btRigidBody* rb = btRigidBody::upcast(w->getCollisionObject());
    return rb ? rb->getLinearVelocity() : btVector3(0, 0, 0);
}
} // namespace

bool correctSphereImpact(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                         const btCollisionObjectWrapper* b, int, int) {
    const btSphereShape* sa = sphereOf(a);
    const btSphereShape* sb = sphereOf(b);
    if (!sa || !sb) return false;
    const btScalar ra = sa->getRadius(), rb = sb->getRadius(), reach = ra + rb;
    // A deep overlap is no fresh impact (balls put on top of each other): leave it.
    if (cp.getDistance() >= 0 || -cp.getDistance() > 0.25f * reach) return false;
    const btVector3 posA = a->getWorldTransform().getOrigin();
    const btVector3 posB = b->getWorldTransform().getOrigin();
    const btVector3 p = posA - posB, w = velocityOf(a) - velocityOf(b);
    const btScalar ww = w.length2(), pw = p.dot(w);
    if (ww < SIMD_EPSILON || pw >= 0) return false; // parting: the normal stands
    // |p - w t| = reach for the time t > 0 since the touch.
    const btScalar t = (pw + std::sqrt(pw * pw - ww * (p.length2() - reach * reach))) / ww;
    btVector3 n = (p - w * t) / reach;
    if (n.dot(cp.m_normalWorldOnB) < 0) n = -n;
    cp.m_normalWorldOnB = n;
    cp.m_positionWorldOnA = posA - n * ra;
    cp.m_positionWorldOnB = posB + n * rb;
    cp.m_localPointA = a->getWorldTransform().invXform(cp.m_positionWorldOnA);
    cp.m_localPointB = b->getWorldTransform().invXform(cp.m_positionWorldOnB);
    return true;
}

} // namespace eng
