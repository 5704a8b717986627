#pragma once
// A scene object: name, tag, layer, active flag, place in the hierarchy, transform, components.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scene;

class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Active flags: an object is live when it and all its ancestors are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    /// Re-parent (nullptr for the root), keeping the world position, rotation and scale.
    void setParent(SceneObject* parent);
    /// Depth-first search of the descendants by name.
    SceneObject* findChild(const std::string& name) const;

    // Transform. Local values are relative to the parent.
    const Vec3& localPosition() const { return localPos_; }
    const Quat& localRotation() const { return localRot_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    /// World angles in degrees (z, x, y order of application).
    Vec3 eulerAngles() const { return eulerDegFromQuat(rotation()); }
    void setEulerAngles(const Vec3& deg) { setRotation(quatFromEulerDeg(deg)); }
    Vec3 toWorld(const Vec3& localPoint) const;
    Vec3 toLocal(const Vec3& worldPoint) const;

    // Components.
    template <class T, class... Args> T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T> T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First component of type T on this object or any descendant.
    template <class T> T* getInChildren() const {
        if (auto* t = get<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Kept when the next scene is loaded (with its children).
    void keepOnLoad() { survives_ = true; }
    bool survivesLoad() const { return survives_; }
    /// Removed at the end of the frame, with its children.
    void destroy();
    bool destroyed() const { return destroyed_; }

    /// Bumped whenever the world transform of this object or an ancestor is set by hand.
    unsigned transformVersion() const { return transformVersion_; }
    /// Sets the world pose without bumping transformVersion (for the physics write-back).
    void setPoseFromPhysics(const Vec3& worldPos, const Quat& worldRot);

  private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);
    void refreshLiveTree();
    void touchTransform();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool survives_ = false;
    bool destroyed_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    Vec3 localPos_{0};
    Quat localRot_{1, 0, 0, 0};
    Vec3 localScale_{1};
    unsigned transformVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_ = std::make_shared<const bool>(true);
    friend const LifeToken& lifeOf(const SceneObject&);
};

} // namespace eng
