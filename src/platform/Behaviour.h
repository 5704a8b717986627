#pragma once
// A behaviour: game code attached to a scene object, with lifecycle hooks, named operations,
// delayed calls by name and timed sequences.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

#include <functional>
#include <map>
#include <string>

namespace eng {

class Collider;

/// What a behaviour is told about a contact with another collider.
struct Contact {
    Collider* other = nullptr; ///< the other collider
    SceneObject* otherObject = nullptr;
    std::string otherTag; ///< the other object's tag at the moment of contact
    Vec3 relativeVelocity{0};
    float impulse = 0; ///< strength of the contact (0 for triggers)
};

class Behaviour : public Component {
  public:
    Behaviour();
    ~Behaviour() override;

    /// The class name used by `call CLASS.OPERATION` and in messages.
    virtual const char* className() const = 0;

    // Lifecycle hooks, called by the engine.
    virtual void onCreate() {} ///< right after the scene builder has made the scene
    virtual void onStart() {}  ///< before the first frame in which the object is live
    virtual void onFrame() {}  ///< every frame while live
    virtual void onStep() {}   ///< every 0.02 s physics step while live
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onCollisionExit(const Contact&) {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerExit(const Contact&) {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {} ///< every frame while pressed on this object
    virtual void onPointerOver() {} ///< every frame while the pointer is over this object
    virtual void onPointerUp() {}   ///< release of a press that began on this object
    virtual void onAppPause(bool /*paused*/) {}

    // Named operations.
    using Operation = std::function<void(const std::string& arg)>;
    void addOperation(const std::string& name, Operation op);
    /// Runs the named operation; false when there is none of that name.
    bool callOperation(const std::string& name, const std::string& arg = "");
    bool hasOperation(const std::string& name) const { return ops_.count(name) > 0; }

    /// Calls the named operation after `delay` seconds of game time.
    void callLater(const std::string& name, float delay);
    /// Cancels every pending delayed call of this behaviour.
    void cancelCalls();
    bool hasPendingCall(const std::string& name) const;

    /// Starts a timed sequence owned by this behaviour; it runs at once up to its first wait.
    void start(Sequence seq);
    /// Ends every running sequence of this behaviour.
    void stopSequences();

    bool started() const { return started_; }

  protected:
    void onLiveChanged(bool live) override;

  private:
    friend class Engine;
    std::map<std::string, Operation> ops_;
    bool created_ = false;
    bool started_ = false;
};

/// Declares the class name of a behaviour.
#define BAIZE_BEHAVIOUR(Name)                                                                      \
  public:                                                                                          \
    const char* className() const override {                                                       \
        return #Name;                                                                              \
    }                                                                                              \
    static constexpr const char* kClassName = #Name;

} // namespace eng
