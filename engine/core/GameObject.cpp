/*
 * Keeps the object tree: who owns each object, which scene it belongs to and whether it is active.
 * Ownership sits in the parent's children_ or the scene's roots and moves between them as a
 * unique_ptr, while parent_ and scene_ are plain back pointers. Changes to activity follow one
 * order: refreshActive first settles the flags of the whole subtree, then Lifecycle is called if
 * this object's effective state changed. Searches pass over objects already being destroyed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

namespace wc {

GameObject* GameObject::create(const std::string& name, Scene* scene) {
    if (!scene) scene = SceneManager::activeScene();
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->name_ = name;
    auto t = std::make_unique<Transform>();
    go->transform_ = t.get();
    // Attached without hooks: the object has no scene yet and is not active, so activateTree below
    // deals with the whole object once it is placed.
    go->attach(std::move(t), false);
    GameObject* raw = go.get();
    scene->adopt(std::move(go));
    raw->refreshActive(true);
    Lifecycle::activateTree(raw);
    return raw;
}

// Members are destroyed in reverse order of declaration, which would take components_ before
// children_, so both are cleared by hand.
GameObject::~GameObject() {
    // Children first, then own components; handles are already released by Engine.
    children_.clear();
    components_.clear();
}

bool GameObject::isRemoved(const Component* c) { return c->removed_; }
const std::type_info& GameObject::dynamicType(const Component* c) { return typeid(*c); }

Component* GameObject::attach(std::unique_ptr<Component> c, bool runLifecycle) {
    if (!c) return nullptr;
    Component* raw = c.get();
    // The back pointer and the list entry are set before any Lifecycle call, so a hook can already
    // reach its object and find itself among the components. On an inactive object no enable
    // happens here.
    raw->go_ = this;
    components_.push_back(std::move(c));
    ++componentChanges_;
    // Made while ids are held, it goes live with its ids.
    if (!detail::gMadeWithoutIds) Lifecycle::registerLive(raw);
    if (runLifecycle && activeInHierarchy_) Lifecycle::createAndEnable(raw);
    return raw;
}

Component* GameObject::addComponentByName(const std::string& typeName) {
    auto c = TypeRegistry::create(typeName);
    if (!c) {
        Log::error("addComponent: unknown component type \"" + typeName + "\" on " + name_);
        return nullptr;
    }
    return attach(std::move(c), true);
}

void GameObject::removeComponent(Component* c) {
    if (!c || c->go_ != this) return;
    // The Transform stays for the object's whole life, because methods such as setParent use
    // transform_ without a null check.
    if (c == transform_) {
        Log::error("removeComponent: the Transform of " + name_ + " cannot be removed");
        return;
    }
    Engine::destroy(c);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    bool was = activeInHierarchy_;
    // Under an inactive parent, switching on changes activeSelf_ but leaves activeInHierarchy_
    // false, so no hooks run. The stored wish takes effect once the parent becomes active.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (was == activeInHierarchy_) return;
    if (activeInHierarchy_)
        Lifecycle::activateTree(this);
    else
        Lifecycle::deactivateTree(this);
}

// Sets flags only and runs no hooks; callers compare before and after. An object with building_
// set counts as inactive, and so does everything below it.
void GameObject::refreshActive(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_ && !building_;
    for (auto& ch : children_) ch->refreshActive(activeInHierarchy_);
}

void GameObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    // Physics filters by layer: it hears of the change as of a move.
    if (transform_ && transform_->watched()) transform_->listMoved();
}

void GameObject::setLayerRecursive(int layer) {
    setLayer(layer);
    for (auto& ch : children_) ch->setLayerRecursive(layer);
}

GameObject* GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

// A linear search, giving -1 for an object that has neither parent nor scene.
int GameObject::siblingIndex() const {
    if (parent_) {
        for (int i = 0; i < int(parent_->children_.size()); ++i)
            if (parent_->children_[i].get() == this) return i;
        return -1;
    }
    return scene_ ? scene_->indexOf(this) : -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = siblingIndex();
    if (cur < 0) return;
    // Out-of-range indexes are clamped to the ends. The index is the final position, counted after
    // removal: moving A to 2 in A B C D gives B C A D.
    if (index < 0) index = 0;
    if (index >= int(list.size())) index = int(list.size()) - 1;
    if (index == cur) return;
    auto p = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(p));
}

// Takes the owning pointer out before erasing its slot, so the erase does not destroy the object.
// The caller must store the result, or the object and its subtree die with it.
std::unique_ptr<GameObject> GameObject::detachOwned() {
    if (parent_) {
        auto& list = parent_->children_;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this) {
                auto p = std::move(list[i]);
                list.erase(list.begin() + i);
                parent_ = nullptr;
                return p;
            }
        return nullptr;
    }
    return scene_ ? scene_->release(this) : nullptr;
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->setSceneRecursive(s);
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // The walk up starts at newParent itself, so making an object its own parent is refused too. A
    // cycle would make root() loop forever.
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this) {
            Log::error("setParent: " + name_ + " cannot become a child of its own descendant");
            return;
        }
    // The world pose is read while the old parent is still linked, since it depends on that chain.
    Vec3 wpos = transform_->position();
    Quat wrot = transform_->rotation();
    Vec3 wscale = transform_->lossyScale();
    auto owned = detachOwned();
    if (!owned) return;
    bool was = activeInHierarchy_;
    if (newParent) {
        parent_ = newParent;
        setSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(owned));
    } else {
        parent_ = nullptr;
        // Detaching from a parent leaves scene_ set, so an object moved to the root stays in the
        // scene it was in.
        Scene* s = scene_ ? scene_ : SceneManager::activeScene();
        s->adopt(std::move(owned));
    }
    if (keepWorld) {
        Transform* pt = newParent ? newParent->transform_ : nullptr;
        Quat prot = pt ? pt->rotation() : Quat(1, 0, 0, 0);
        Vec3 pscale = pt ? pt->lossyScale() : Vec3(1);
        // The local pose is worked out against the new parent so that the world pose holds. World
        // scale 6 under a parent of scale 2 becomes local 3; on an axis where the parent's scale
        // is almost zero the world value is kept, which avoids dividing by zero.
        transform_->lpos_ = pt ? pt->inverseTransformPoint(wpos) : wpos;
        transform_->lrot_ = glm::normalize(glm::inverse(prot) * wrot);
        auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : a; };
        transform_->lscale_ = Vec3(safeDiv(wscale.x, pscale.x), safeDiv(wscale.y, pscale.y), safeDiv(wscale.z, pscale.z));
    }
    // Needed even without keepWorld: the local values stay, but under another parent they give a
    // different world pose.
    transform_->markDirty();
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (was != activeInHierarchy_) {
        if (activeInHierarchy_)
            Lifecycle::activateTree(this);
        else
            Lifecycle::deactivateTree(this);
    }
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (auto& ch : children_)
        if (!ch->isBeingDestroyed() && ch->name_ == name) return ch.get();
    return nullptr;
}

// An empty prefix matches the first child not being destroyed; a name shorter than the prefix
// never matches.
GameObject* GameObject::findChildByPrefix(const std::string& prefix) const {
    for (auto& ch : children_)
        if (!ch->isBeingDestroyed() && ch->name_.compare(0, prefix.size(), prefix) == 0) return ch.get();
    return nullptr;
}

GameObject* GameObject::findPath(const std::string& path) const {
    Transform* t = transform_->findPath(path);
    return t ? t->gameObject() : nullptr;
}

void GameObject::markPersistent() {
    GameObject* r = root();
    if (r != this) Log::warn("markPersistent: " + name_ + " is not a root; keeping its root " + r->name_);
    SceneManager::moveToPersistent(r);
}

// The null test keeps an object without a scene from matching a null persistent scene.
bool GameObject::persistent() const { return scene_ && scene_ == SceneManager::persistentScene(); }

GameObject* GameObject::find(const std::string& name) {
    GameObject* hit = nullptr;
    SceneManager::forEachLoadedScene([&](Scene* s) {
        // The scene loop cannot be stopped from inside, so once something is found the remaining
        // scenes return at once.
        if (hit) return;
        for (int i = 0; i < s->rootCount() && !hit; ++i) {
            GameObject* r = s->root(i);
            // walk() does not test the object it starts from, so an inactive root has to be
            // skipped here.
            if (!r->activeInHierarchy()) continue;
            r->walk(false, [&](const GameObject* g) {
                if (g->name_ == name && !g->isBeingDestroyed()) hit = const_cast<GameObject*>(g);
                return hit != nullptr;
            });
        }
    });
    return hit;
}

void GameObject::forEachObject(bool includeInactive, const std::function<void(const GameObject*)>& fn) {
    SceneManager::forEachLoadedScene([&](Scene* s) {
        for (GameObject* r : s->rootObjects()) {
            if (!includeInactive && !r->activeInHierarchy()) continue;
            r->walk(includeInactive, [&](const GameObject* g) {
                // An object being destroyed is left out, but its children are still visited and
                // judged by their own state.
                if (!g->isBeingDestroyed()) fn(g);
                return false;
            });
        }
    });
}

}  // namespace wc
