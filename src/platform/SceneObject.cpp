/*
 * Keeps an object's transform relative to its parent and works out world values by recursing up
 * the parents on each read, so moving a parent moves its subtree without further writes. Setters
 * bump the transform version down the subtree. Changes of active flag, parent or destruction go
 * down the same way as refreshLive() calls on the components. destroy() only flags; the owning
 * scene frees the object later.
 */
#include "platform/SceneObject.h"

#include "platform/Scene.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace eng {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    destroyed_ = true;
    // References made from life_ read as nullptr from here on, before the first component goes.
    // Components then go newest first.
    life_.reset();
    for (auto& c : components_)
        c->refreshLive();
    // Components may still look at their object while they go.
    while (!components_.empty())
        components_.pop_back();
}

const LifeToken& lifeOf(const SceneObject& object) {
    return object.life_;
}

void SceneObject::setLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    if (auto* world = PhysicsWorld::current(); world && activeInHierarchy())
        world->layerChanged(*this);
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    refreshLiveTree();
}

void SceneObject::refreshLiveTree() {
    for (auto& c : components_)
        c->refreshLive();
    for (auto* ch : children_)
        ch->refreshLiveTree();
}

// The new parent must not be this object or a descendant, or the walks up the parents would never
// end.
void SceneObject::setParent(SceneObject* parent) {
    if (parent == parent_) return;
    // World values are read before the link changes, because they are computed through parent_.
    const Vec3 pos = position();
    const Quat rot = rotation();
    const Vec3 scale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5.
    localScale_ = scale / ps;
    localRot_ = parent_ ? glm::inverse(parent_->rotation()) * rot : rot;
    localPos_ = parent_ ? parent_->toLocal(pos) : pos;
    touchTransform();
    refreshLiveTree();
}

SceneObject* SceneObject::findChild(const std::string& name) const {
    for (auto* ch : children_) {
        if (ch->name_ == name) return ch;
        if (auto* found = ch->findChild(name)) return found;
    }
    return nullptr;
}

void SceneObject::setLocalPosition(const Vec3& p) {
    localPos_ = p;
    touchTransform();
}

void SceneObject::setLocalRotation(const Quat& q) {
    localRot_ = q;
    touchTransform();
}

void SceneObject::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touchTransform();
}

Vec3 SceneObject::position() const {
    return parent_ ? parent_->toWorld(localPos_) : localPos_;
}

Quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRot_ : localRot_;
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void SceneObject::setPosition(const Vec3& p) {
    localPos_ = parent_ ? parent_->toLocal(p) : p;
    touchTransform();
}

void SceneObject::setRotation(const Quat& q) {
    localRot_ = parent_ ? glm::inverse(parent_->rotation()) * q : q;
    touchTransform();
}

// Children follow, as their world pose derives from this one, and their versions stay unchanged
// too.
void SceneObject::setPoseFromPhysics(const Vec3& worldPos, const Quat& worldRot) {
    localPos_ = parent_ ? parent_->toLocal(worldPos) : worldPos;
    localRot_ = parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot;
}

Vec3 SceneObject::toWorld(const Vec3& p) const {
    // Scale comes first, then rotation, then translation: (1, 0, 0) with scale 2, a 90 degree turn
    // about y and position (5, 0, 0) gives (5, 0, -2). toLocal() undoes these steps in reverse.
    return position() + rotation() * (lossyScale() * p);
}

Vec3 SceneObject::toLocal(const Vec3& w) const {
    const Vec3 s = lossyScale();
    // An axis scaled to zero divides by 1 instead, which keeps the result finite; its original
    // coordinate cannot be recovered.
    const Vec3 safe(s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y, s.z == 0 ? 1 : s.z);
    return (glm::inverse(rotation()) * (w - position())) / safe;
}

void SceneObject::touchTransform() {
    ++transformVersion_;
    for (auto* ch : children_)
        ch->touchTransform();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    scene_->componentsChanged();
    // The owner is set and the component listed before refreshLive(), so it can reach its object
    // and be found through get() by then.
    c->object_ = this;
    components_.push_back(std::move(c));
    components_.back()->refreshLive();
}

void SceneObject::destroy() {
    if (destroyed_) return;
    // Flagging comes before the refresh, so activeInHierarchy() is false for the whole subtree
    // when its components are told.
    destroyed_ = true;
    refreshLiveTree();
    for (auto* ch : children_)
        ch->destroy();
}

} // namespace eng
