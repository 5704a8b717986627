#include "platform/SceneObject.h"
#include "platform/backend/physics/BulletMath.h"
#include "platform/backend/physics/ColliderImpl.h"
#include "platform/backend/physics/PhysicsWorldImpl.h"
#include "platform/backend/physics/RigidBodyImpl.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float kMinScale = 1e-4f;

Vec3 absScale(const Vec3& s) {
    return glm::max(glm::abs(s), Vec3(kMinScale));
}

std::unique_ptr<btConvexInternalShape> makeShape(const Collider& c) {
    if (auto* s = dynamic_cast<const SphereCollider*>(&c))
        return std::make_unique<btSphereShape>(std::max(s->radius(), kMinScale));
    const Vec3 half = glm::max(static_cast<const BoxCollider&>(c).size() / 2.0f, Vec3(kMinScale));
    return std::make_unique<btBoxShape>(toBt(half));
}
} // namespace

void Collider::Impl::join() {
    if (world) return;
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w) return;
    RigidBody* rb = owner.object().get<RigidBody>();
    const bool bodyLive = rb && rb->impl()->inWorld();
    // One collider shapes a body; the object's further colliders take no part.
    if (bodyLive && rb->impl()->entry.collider) return;
    world = &w->impl();
    shape = makeShape(owner);
    applyScale(owner.object().lossyScale());
    if (bodyLive)
        rb->impl()->useCollider(&owner);
    else
        makeStatic();
}

void Collider::Impl::leave() {
    if (!world) return;
    if (body) {
        RigidBody* rb = body;
        body = nullptr;
        rb->impl()->colliderLeaving(owner);
    } else {
        removeStatic();
    }
    world = nullptr;
    shape.reset();
}

void Collider::Impl::dropWorld() {
    if (fixed) removeStatic();
    world = nullptr;
    body = nullptr;
    shape.reset();
}

void Collider::Impl::makeFixed() {
    fixed = std::make_unique<btCollisionObject>();
    fixed->setCollisionShape(shape.get());
    applySurface(*fixed);
    // Static objects sleep, as Bullet's own fixed bodies do: pairs of two sleepers are skipped.
    fixed->forceActivationState(ISLAND_SLEEPING);
}

void Collider::Impl::renew() {
    shape = makeShape(owner);
    applyScale(owner.object().lossyScale());
    if (!fixed) return;
    makeFixed();
    entry.object = fixed.get();
}

void Collider::Impl::makeStatic() {
    makeFixed();
    entry = {};
    entry.object = fixed.get();
    entry.sceneObject = &owner.object();
    entry.collider = &owner;
    world->add(entry);
}

void Collider::Impl::removeStatic() {
    if (!fixed) return;
    world->remove(entry);
    fixed.reset();
    entry = {};
}

void Collider::Impl::applySurface(btCollisionObject& co) const {
    // Bullet solves contacts found just short of touching as speculative ones, which slow a ball
    // before it arrives and eat its bounce; a ball that touches later bounces in full.
    co.setContactProcessingThreshold(0);
    co.setFriction(owner.material_.friction);
    co.setRestitution(owner.material_.bounciness);
    int flags = co.getCollisionFlags() & ~(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                           btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    if (owner.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Sphere impacts get their normals at the moment of touch (SphereImpact.h).
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    co.setCollisionFlags(flags);
}

void Collider::Impl::applyScale(const Vec3& scale) {
    const Vec3 s = absScale(scale);
    if (auto* box = dynamic_cast<btBoxShape*>(shape.get())) {
        box->setLocalScaling(toBt(s));
        // Bullet's default margin would eat a thin box from inside.
        const btVector3 half = box->getHalfExtentsWithMargin();
        box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
    } else {
        const float m = std::max({s.x, s.y, s.z});
        shape->setLocalScaling(btVector3(m, m, m));
    }
}

float Collider::Impl::minHalfExtent() const {
    if (auto* box = dynamic_cast<const btBoxShape*>(shape.get())) {
        const btVector3 half = box->getHalfExtentsWithMargin();
        return half[half.minAxis()];
    }
    return static_cast<const btSphereShape&>(*shape).getRadius();
}

Collider::Collider() : impl_(std::make_unique<Impl>(*this)) {}

Collider::~Collider() {
    impl_->leave();
}

void Collider::onLiveChanged(bool live) {
    if (live)
        impl_->join();
    else
        impl_->leave();
}

void Collider::setTrigger(bool t) {
    if (trigger_ == t) return;
    trigger_ = t;
    rebuild();
}

void Collider::setMaterial(const PhysicsMaterial& m) {
    if (PhysicsWorld::Impl* w = impl_->world) {
        PhysicsJournal::Item item;
        item.op = PhysicsJournal::Op::Material;
        item.material = m;
        w->note(&object(), item);
    }
    material_ = m;
    if (impl_->fixed)
        impl_->applySurface(*impl_->fixed);
    else if (impl_->body)
        impl_->applySurface(*impl_->body->impl()->body);
}

RigidBody* Collider::attachedBody() const {
    return impl_->body;
}

bool Collider::inWorld() const {
    return impl_->inWorld();
}

void Collider::rebuild() {
    if (!impl_->inWorld()) return;
    impl_->leave();
    impl_->join();
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    rebuild();
}

Vec3 Collider::worldCenter() const {
    return object().position() + object().rotation() * (center * object().lossyScale());
}

bool Collider::boundsContain(const Vec3& point) const {
    const Vec3 d = glm::abs(point - worldCenter());
    const Vec3 h = halfExtents();
    return d.x <= h.x && d.y <= h.y && d.z <= h.z;
}

Vec3 SphereCollider::halfExtents() const {
    const Vec3 s = glm::abs(object().lossyScale());
    return Vec3(radius_ * std::max({s.x, s.y, s.z}));
}

void BoxCollider::setSize(const Vec3& s) {
    size_ = s;
    rebuild();
}

Vec3 BoxCollider::halfExtents() const {
    const glm::mat3 r = glm::mat3_cast(object().rotation());
    const Vec3 half = size_ / 2.0f * glm::abs(object().lossyScale());
    Vec3 out(0);
    for (int col = 0; col < 3; ++col)
        out += glm::abs(r[col]) * half[col];
    return out;
}

} // namespace eng
