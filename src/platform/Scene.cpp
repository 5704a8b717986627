/*
 * Owns a scene's objects in one flat list, new and adopted ones at the end; parent and child links
 * are plain pointers beside it. Finders scan from the front, so a single result is the earliest
 * match. Destroyed objects stay listed until removeDestroyed() frees them. Behaviours and
 * animators come from cached lists rebuilt only when behavioursStale_ is set, so a change to the
 * objects' components must set it.
 */
#include "platform/Scene.h"

#include "platform/Behaviour.h"
#include "platform/Camera.h"
#include "platform/anim/Animator.h"

#include <algorithm>

namespace eng {

Scene::~Scene() {
    behaviours_.clear();
    animators_.clear();
    // Every object is flagged before the first refresh, so activeInHierarchy() is already false
    // throughout the scene when components are told. Links are cut before anything is freed,
    // because a parent may go before its child or after it.
    for (auto& o : objects_)
        o->destroyed_ = true;
    for (auto& o : objects_)
        o->refreshLiveTree();
    for (auto& o : objects_) {
        o->parent_ = nullptr;
        o->children_.clear();
    }
    while (!objects_.empty())
        objects_.pop_back();
}

SceneObject& Scene::create(const std::string& name, SceneObject* parent) {
    // The cached lists stay valid here: a new object has no components, and attach() marks them
    // stale when one arrives.
    objects_.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject& obj = *objects_.back();
    if (parent) {
        obj.parent_ = parent;
        parent->children_.push_back(&obj);
        obj.refreshLiveTree();
    }
    return obj;
}

SceneObject* Scene::find(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* Scene::findAny(const std::string& name) const {
    for (auto& o : objects_)
        if (o->name() == name && !o->destroyed()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::findWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Behaviour* Scene::findBehaviour(const std::string& className) const {
    for (auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && className == b->className())
                return b;
    }
    return nullptr;
}

void Scene::adopt(std::unique_ptr<SceneObject> obj) {
    behavioursStale_ = true;
    obj->scene_ = this;
    objects_.push_back(std::move(obj));
}

std::vector<std::unique_ptr<SceneObject>> Scene::takeSurvivors() {
    auto survives = [](const SceneObject* o) {
        // The nearest marked object, starting with the object itself, decides for the branch below
        // it; without one the object stays behind.
        for (; o; o = o->parent())
            if (o->survivesLoad()) return !o->destroyed();
        return false;
    };
    std::vector<std::unique_ptr<SceneObject>> out;
    behavioursStale_ = true;
    // Moving the pointer leaves the object at its address, so later children can still walk up
    // through it. The emptied slots are dropped after the loop.
    for (auto& o : objects_)
        if (survives(o.get())) out.push_back(std::move(o));
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    return out;
}

void Scene::removeDestroyed() {
    bool any = false;
    for (auto& o : objects_)
        any = any || o->destroyed();
    if (!any) return;
    behavioursStale_ = true;
    for (auto& o : objects_) {
        if (!o->destroyed()) continue;
        // A parent that is going too needs no tidying of its child list; a remaining one would
        // keep a dangling pointer.
        if (o->parent_ && !o->parent_->destroyed()) {
            auto& sib = o->parent_->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
        }
        o->parent_ = nullptr;
        o->children_.clear();
    }
    // Freeing waits for a second pass, since the first still reads the parents' flags.
    for (auto& o : objects_)
        if (o->destroyed()) o.reset();
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Scene::refreshComponentLists() const {
    if (!behavioursStale_) return;
    behaviours_.clear();
    animators_.clear();
    for (auto& o : objects_)
        for (auto& c : o->components()) {
            // Liveness is not checked, so components of inactive objects are listed too.
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.push_back(b);
            if (auto* a = dynamic_cast<Animator*>(c.get())) animators_.push_back(a);
        }
    behavioursStale_ = false;
}

std::vector<Behaviour*> Scene::behaviours() const {
    refreshComponentLists();
    return behaviours_;
}

// Unlike behaviours(), this hands out the cached list itself: a later rebuild changes it under a
// caller who is still iterating.
const std::vector<Animator*>& Scene::animators() const {
    refreshComponentLists();
    return animators_;
}

Camera* Scene::camera() const {
    for (const auto& o : objects_)
        if (auto* c = o->get<Camera>(); c && c->live()) return c;
    return nullptr;
}

} // namespace eng
