#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace wc {

class GameObject;
class Transform;
struct Collision;
class Collider;

// Base of everything attached to a scene object. Hooks are called by the engine in the
// frame order described in the README; all are no-ops by default.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Registered type name, or the C++ type's mangled name when not registered.
    std::string typeName() const;

    // Routines run until done, or until this component's object is deactivated or
    // destroyed. Starting one runs it up to its first wait.
    RoutineId startRoutine(Routine r);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Convenience look-ups on the owning object.
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // --- lifecycle hooks ---
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // The frame hooks below do nothing here; the first call of one on a component tells
    // the engine the component does not override it, and the engine stops calling it.
    // So an override never calls Component's own version.
    virtual void onUpdate() { skipHook(kUpdateHook); }
    virtual void onLateUpdate() { skipHook(kLateUpdateHook); }
    virtual void onFixedUpdate() { skipHook(kFixedUpdateHook); }
    virtual void onContactEnter(const Collision&) {}
    virtual void onContactStay(const Collision&) {}
    virtual void onContactExit(const Collision&) {}
    virtual void onTriggerEnter(Collider*) {}
    virtual void onTriggerStay(Collider*) {}
    virtual void onTriggerExit(Collider*) {}
    virtual void onPause(bool paused) {}
    virtual void onQuit() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    static constexpr unsigned char kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;

private:
    void warnInactive() const;
    void skipHook(unsigned char hook);
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;
    GameObject* go_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;   // onCreate has run
    bool enabledCalled_ = false;  // onEnable ran more recently than onDisable
    bool started_ = false;
    bool removed_ = false;   // detached or destroyed: no further hooks
    bool destroyHookRan_ = false;
    int liveIndex_ = -1;     // slot in the engine's update list
};

}  // namespace wc

#include "engine/core/GameObject.h"

namespace wc {
template <class T> T* Component::getComponent() const { return go_ ? go_->getComponent<T>() : nullptr; }
template <class T> T* Component::getComponentInChildren(bool inc) const {
    return go_ ? go_->getComponentInChildren<T>(inc) : nullptr;
}
template <class T> T* Component::getComponentInParent() const {
    return go_ ? go_->getComponentInParent<T>() : nullptr;
}
}  // namespace wc
