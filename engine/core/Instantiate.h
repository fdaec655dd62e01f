#pragma once
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/math/Types.h"

namespace wc {

struct InstantiateOptions {
    Transform* parent = nullptr;
    const Vec3* position = nullptr;  // world
    const Quat* rotation = nullptr;  // world
    int siblingIndex = -1;
    // With a parent and no position: keep the original's world pose (true) or its local
    // values under the new parent (false).
    bool worldPositionStays = false;
};

// A copy of a template or of a live object. Field values are copied through the
// registered field descriptions; references into the copied tree point into the copy.
GameObject* instantiate(const Template& t, const InstantiateOptions& o = {});
GameObject* instantiate(const GameObject& original, const InstantiateOptions& o = {});
GameObject* instantiate(const TemplateRef& t, const InstantiateOptions& o = {});

inline GameObject* instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false) {
    InstantiateOptions o;
    o.parent = parent;
    o.worldPositionStays = worldPositionStays;
    return instantiate(original, o);
}
inline GameObject* instantiate(const GameObject& original, const Vec3& pos, const Quat& rot, Transform* parent = nullptr) {
    InstantiateOptions o;
    o.parent = parent;
    o.position = &pos;
    o.rotation = &rot;
    return instantiate(original, o);
}
inline GameObject* instantiate(const Template& t, Transform* parent) {
    InstantiateOptions o;
    o.parent = parent;
    return instantiate(t, o);
}
inline GameObject* instantiate(const Template& t, const Vec3& pos, const Quat& rot, Transform* parent = nullptr) {
    InstantiateOptions o;
    o.parent = parent;
    o.position = &pos;
    o.rotation = &rot;
    return instantiate(t, o);
}
// The component of the copy that corresponds to `c` on the original.
template <class T> T* instantiate(const T& c, const InstantiateOptions& o = {}) {
    GameObject* copy = instantiate(*c.gameObject(), o);
    if (!copy) return nullptr;
    // Unregistered and departing components are not copied, so positions in the list
    // differ: match by rank among the components of c's exact type.
    int rank = 0;
    for (auto& s : c.gameObject()->components()) {
        if (s.get() == &c) break;
        if (typeid(*s) == typeid(c) && !s->isBeingDestroyed()) ++rank;
    }
    for (auto& d : copy->components())
        if (typeid(*d) == typeid(c) && rank-- == 0) return dynamic_cast<T*>(d.get());
    return nullptr;
}

}  // namespace wc
