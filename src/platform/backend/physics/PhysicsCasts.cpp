// Ray and sphere casts of PhysicsWorld.
#include "platform/backend/physics/BulletMath.h"
#include "platform/backend/physics/PhysicsWorldImpl.h"

namespace eng {

namespace {
/// Which objects a cast may hit. Bullet would report triggers and the caster too.
struct CastFilter {
    unsigned layerMask;
    bool hitTriggers;
    const Collider* ignore;

    bool accepts(const btBroadphaseProxy* proxy) const {
        const auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* e = static_cast<const WorldEntry*>(co->getUserPointer());
        if (!e || !e->collider || e->collider == ignore) return false;
        if (!((layerMask >> co->getUserIndex()) & 1u)) return false;
        return hitTriggers || !e->collider->isTrigger();
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const CastFilter& f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    CastFilter filter;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const CastFilter& f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        // Bullet reports what the sphere overlaps at its start at fraction 0: like a ray, the
        // cast looks only for what it runs into.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    CastFilter filter;
};

Collider* colliderOf(const btCollisionObject* co) {
    return static_cast<const WorldEntry*>(co->getUserPointer())->collider;
}
} // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& dir, float maxDistance,
                           unsigned layerMask, RayHit& hit, bool hitTriggers,
                           const Collider* ignore) const {
    const Vec3 d = safeNormalize(dir);
    if (d == Vec3(0) || maxDistance <= 0) return false;
    const btVector3 from = toBt(origin), to = toBt(origin + d * maxDistance);
    RayCallback cb(from, to, {layerMask, hitTriggers, ignore});
    impl_->world().rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit.collider = colliderOf(cb.m_collisionObject);
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = safeNormalize(fromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance,
                              unsigned layerMask, RayHit& hit, bool hitTriggers,
                              const Collider* ignore) const {
    const Vec3 d = safeNormalize(dir);
    if (d == Vec3(0) || maxDistance <= 0 || radius <= 0) return false;
    const btVector3 from = toBt(origin), to = toBt(origin + d * maxDistance);
    SweepCallback cb(from, to, {layerMask, hitTriggers, ignore});
    const btSphereShape sphere(radius);
    const btQuaternion none(0, 0, 0, 1);
    impl_->world().convexSweepTest(&sphere, btTransform(none, from), btTransform(none, to), cb);
    if (!cb.hasHit()) return false;
    hit.collider = colliderOf(cb.m_hitCollisionObject);
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = safeNormalize(fromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

} // namespace eng
