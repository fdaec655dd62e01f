/*
 * Owns the root objects in an ordered list; adopt and release move ownership in and out, while
 * lookups return plain pointers. Searches by name and rootObjects pass over roots marked for
 * destruction, but root, rootCount and indexOf still count them.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace wc {

Scene::Scene(std::string name, std::string path, int buildIndex, int handle)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex), handle_(handle) {}

// Defined here because destroying the list needs the complete GameObject type.
Scene::~Scene() = default;

GameObject* Scene::root(int i) const { return (i >= 0 && i < int(roots_.size())) ? roots_[i].get() : nullptr; }

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> v;
    v.reserve(roots_.size());
    for (auto& r : roots_)
        if (!r->isBeingDestroyed()) v.push_back(r.get());
    return v;
}

GameObject* Scene::findRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (!r->isBeingDestroyed() && r->name() == name) return r.get();
    return nullptr;
}

GameObject* Scene::findRootByPrefix(const std::string& prefix) const {
    for (auto& r : roots_)
        if (!r->isBeingDestroyed() && r->name().compare(0, prefix.size(), prefix) == 0) return r.get();
    return nullptr;
}

void Scene::adopt(std::unique_ptr<GameObject> go, int index) {
    go->setSceneRecursive(this);
    // -1 or an index past the end appends; the list's size itself is valid and inserts at the end.
    if (index < 0 || index > int(roots_.size()))
        roots_.push_back(std::move(go));
    else
        roots_.insert(roots_.begin() + index, std::move(go));
}

// The caller becomes the owner. Returns null when the object is not a root of this scene.
std::unique_ptr<GameObject> Scene::release(GameObject* go) {
    int i = indexOf(go);
    if (i < 0) return nullptr;
    auto p = std::move(roots_[i]);
    roots_.erase(roots_.begin() + i);
    return p;
}

int Scene::indexOf(const GameObject* go) const {
    for (int i = 0; i < int(roots_.size()); ++i)
        if (roots_[i].get() == go) return i;
    return -1;
}

}  // namespace wc
