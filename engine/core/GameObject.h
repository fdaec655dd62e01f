#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"

namespace wc {

class Component;
class Transform;
class Scene;

// A scene object: name, tag, layer, active flag, ordered children and components. The
// first component is always its Transform. Objects are owned by their parent (or by
// their scene when at the root) and destroyed through Engine::destroy.
class GameObject final : public Object {
public:
    // A new active object at the root of `scene` (the active scene when null).
    static GameObject* create(const std::string& name = "GameObject", Scene* scene = nullptr);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    const std::string& tag() const { return tag_; }
    void setTag(const std::string& t) { tag_ = t; }
    bool compareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    void setLayerRecursive(int layer);

    // --- hierarchy ---
    GameObject* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    GameObject* child(int i) const {
        return (i >= 0 && i < int(children_.size())) ? children_[size_t(i)].get() : nullptr;
    }
    // Asks the memory for its parent and children, which a write of its transform reads:
    // for passes over many objects, a few objects ahead.
    void prefetchFamily() const {
        __builtin_prefetch(&parent_);
        __builtin_prefetch(reinterpret_cast<const char*>(&children_ + 1) - 1);
    }
    void setParent(GameObject* parent, bool keepWorld = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    GameObject* root();
    // Direct child by exact name / name prefix; first in sibling order, inactive count.
    GameObject* findChild(const std::string& name) const;
    GameObject* findChildByPrefix(const std::string& prefix) const;
    // "Object/Child/Grandchild" from this object.
    GameObject* findPath(const std::string& path) const;

    // Kept across single scene loads (moved to the persistent scene).
    void markPersistent();
    bool persistent() const;

    // --- components ---
    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), true);
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> c) { return attach(std::move(c), true); }
    // Created by type name through the type registry; null (and a log line) if unknown.
    Component* addComponentByName(const std::string& typeName);
    // Deferred to the end of the frame; the component gets no hook after this call.
    void removeComponent(Component* c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Counts components added to or taken off any object: lets a caller keep what it
    // found out about the components of objects while the count stands.
    static unsigned componentChanges() { return componentChanges_; }

    // First component that is a T (dynamic_cast: derived types and interfaces match).
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = castLive<T>(c.get())) return t;
        return nullptr;
    }
    // First component whose type is exactly T (a subclass does not match).
    template <class T> T* getComponentExact() const {
        for (auto& c : components_)
            if (!isRemoved(c.get()) && dynamicType(c.get()) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T> void getComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = castLive<T>(c.get())) out.push_back(t);
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> v;
        getComponents(v);
        return v;
    }
    // This object and its descendants in hierarchy order; only active ones unless
    // `includeInactive` (this object itself is searched even when inactive, as a caller
    // usually asks about itself).
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        walk(includeInactive, [&](const GameObject* g) {
            found = g->getComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        walk(includeInactive, [&](const GameObject* g) {
            g->getComponents(out);
            return false;
        });
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> v;
        getComponentsInChildren(v, includeInactive);
        return v;
    }
    // This object, then each parent up to the root.
    template <class T> T* getComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInParent() const {
        std::vector<T*> v;
        for (const GameObject* g = this; g; g = g->parent_) g->getComponents(v);
        return v;
    }

    // First active object with this exact name across loaded scenes, roots first.
    static GameObject* find(const std::string& name);
    // Every live T across the loaded scenes (the persistent one last), in hierarchy order;
    // on objects inactive in the hierarchy too when `includeInactive`.
    template <class T> static std::vector<T*> findObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        forEachObject(includeInactive, [&](const GameObject* g) { g->getComponents(out); });
        return out;
    }
    template <class T> static T* findObjectOfType(bool includeInactive = false) {
        T* hit = nullptr;
        forEachObject(includeInactive, [&](const GameObject* g) {
            if (!hit) hit = g->getComponent<T>();
        });
        return hit;
    }

private:
    friend class Engine;
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;
    friend struct ObjectBuilder;
    GameObject() = default;
    Component* attach(std::unique_ptr<Component> c, bool runLifecycle);
    static bool isRemoved(const Component* c);
    // typeid of a Component needs its full type, which this header cannot include.
    static const std::type_info& dynamicType(const Component* c);
    template <class T> static T* castLive(Component* c) {
        if (isRemoved(c)) return nullptr;
        if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<T*>(c);
        else return nullptr;
    }
    template <class F> void walk(bool includeInactive, F&& f) const {
        if (f(this)) return;
        walkChildren(includeInactive, f);
    }
    template <class F> bool walkChildren(bool includeInactive, F& f) const {
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeInHierarchy_) continue;
            if (f(ch.get())) return true;
            if (ch->walkChildren(includeInactive, f)) return true;
        }
        return false;
    }
    // Objects of the loaded scenes not being destroyed; `fn` must not change the hierarchy.
    static void forEachObject(bool includeInactive, const std::function<void(const GameObject*)>& fn);
    void setSceneRecursive(Scene* s);
    std::unique_ptr<GameObject> detachOwned();
    void refreshActive(bool parentActive);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false;  // under construction by a loader or clone: no hooks yet
    static inline unsigned componentChanges_ = 0;
};

}  // namespace wc

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
