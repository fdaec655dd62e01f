/*
 * Copies a live object tree, or hands a template to Loader. For a live object the work goes in two
 * passes: cloneTree builds the bare objects and components and notes each source with its copy in
 * a CloneMap, then the field descriptions copy the values with that map at hand. Pose and sibling
 * place follow, and ObjectBuilder::finish comes last because it starts the hooks. Component types
 * without a usable description are skipped, with one error per type and run.
 */
#include "engine/core/Instantiate.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

namespace wc {
namespace {

struct Pair {
    const Component* src;
    Component* dst;
    const TypeInfo* info;
};

// Once per type and run: a new run reports again.
std::set<std::string>& reported() {
    static std::set<std::string> seen;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::onRunReset("instantiate-reports", [] { seen.clear(); });
    }
    return seen;
}

void reportUnregistered(const Component* c) {
    std::string n = typeid(*c).name();
    if (reported().insert(n).second) Log::error("instantiate: component type " + n + " is not registered; not copied");
}

GameObject* cloneTree(const GameObject& src, GameObject* parent, Scene* scene, CloneMap& map, std::vector<Pair>& pairs) {
    GameObject* go = ObjectBuilder::newObject(parent, scene);
    go->setName(src.name());
    go->setTag(src.tag());
    go->setLayer(src.layer());
    ObjectBuilder::setActiveSelfRaw(go, src.activeSelf());
    Transform* st = src.transform();
    go->transform()->setLocalPosition(st->localPosition());
    go->transform()->setLocalRotation(st->localRotation());
    go->transform()->setLocalScale(st->localScale());
    // Keyed by the source's address, for objects, transforms and components alike, so a field
    // pointing at one of them can be matched to its copy.
    map.map[&src] = go;
    map.map[st] = go->transform();
    for (auto& c : src.components()) {
        // newObject has already given the copy its Transform, so the source's own must not be
        // added a second time.
        if (c.get() == st || c->isBeingDestroyed()) continue;
        const TypeInfo* info = TypeRegistry::of(c.get());
        if (!info || !info->create) {
            reportUnregistered(c.get());
            continue;
        }
        Component* copy = go->addComponent(info->create());
        copy->setEnabled(c->enabled());
        map.map[c.get()] = copy;
        pairs.push_back({c.get(), copy, info});
    }
    for (int i = 0; i < src.childCount(); ++i) {
        GameObject* ch = src.child(i);
        if (!ch->isBeingDestroyed()) cloneTree(*ch, go, scene, map, pairs);
    }
    return go;
}

}  // namespace

GameObject* instantiate(const GameObject& original, const InstantiateOptions& o) {
    GameObject* parent = o.parent ? o.parent->gameObject() : nullptr;
    Scene* scene = parent ? parent->scene() : SceneManager::activeScene();
    Vec3 wpos = original.transform()->position();
    Quat wrot = original.transform()->rotation();
    CloneMap map;
    std::vector<Pair> pairs;
    GameObject* root = cloneTree(original, parent, scene, map, pairs);
    root->setName(original.name() + "(Clone)");
    // Runs after the whole tree exists: a field on the first component may refer to a child cloned
    // last, which would not be in the map yet during cloneTree.
    for (auto& p : pairs)
        for (auto& f : p.info->fields) f.copy(*p.src, *p.dst, map);
    // o.rotation counts only together with o.position. If neither branch applies, the local values
    // set in cloneTree stand: a source at local (1, 0, 0) gives a copy at (1, 0, 0) under the new
    // parent.
    if (o.position) {
        root->transform()->setPosition(*o.position);
        root->transform()->setRotation(o.rotation ? *o.rotation : wrot);
    } else if (!parent || o.worldPositionStays) {
        root->transform()->setPosition(wpos);
        root->transform()->setRotation(wrot);
    }
    if (o.siblingIndex >= 0) root->setSiblingIndex(o.siblingIndex);
    ObjectBuilder::finish(root);
    return root;
}

GameObject* instantiate(const Template& t, const InstantiateOptions& o) {
    GameObject* parent = o.parent ? o.parent->gameObject() : nullptr;
    return Loader::instantiate(t, parent, nullptr, o.siblingIndex, o.position, o.rotation);
}

GameObject* instantiate(const TemplateRef& t, const InstantiateOptions& o) {
    const Template* tp = t.get();
    if (!tp) {
        Log::error("instantiate: template \"" + t.path() + "\" is missing");
        return nullptr;
    }
    return instantiate(*tp, o);
}

}  // namespace wc
