/*
 * Finds objects by name, applies layers and tags to whole subtrees, gathers render bounds and
 * reads or writes single coordinates. The child searches walk one level of a parent, and the scene
 * searches walk the active scene's roots in the same way. The coordinate functions all pass
 * through coord(), which differs by axis and space. Nothing is cached, so each call sees the
 * hierarchy as it is at that moment and costs a fresh walk.
 */
#include "game/util/GameObjectHelper.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "game/util/TextTools.h"

namespace game {

namespace {
// Without a value this only reads. With one, it changes a single axis and keeps the other two. A
// null object gives 0 and ignores the value.
float coord(wc::GameObject* go, int axis, bool world, std::optional<float> v) {
    if (!go) return 0;
    wc::Transform* t = go->transform();
    wc::Vec3 p = world ? t->position() : t->localPosition();
    if (v) {
        p[axis] = *v;
        if (world) t->setPosition(p);
        else t->setLocalPosition(p);
    }
    // After a write this is the value passed in, not one read back from the transform.
    return p[axis];
}
}  // namespace

wc::GameObject* GameObjectHelper::getChildByName(const wc::GameObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->name() == name) return parent->child(i);
    return nullptr;
}

// When several children share the prefix, sibling order decides, so reordering a template can
// change which one is found.
wc::GameObject* GameObjectHelper::getChildByNamePrefix(const wc::GameObject* parent, const std::string& prefix) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (TextTools::startsWith(parent->child(i)->name(), prefix)) return parent->child(i);
    return nullptr;
}

wc::GameObject* GameObjectHelper::getSceneObjectByName(const std::string& name) {
    wc::Scene* s = wc::SceneManager::activeScene();
    // The test of s inside the loop condition covers having no active scene: the loop is never
    // entered and null is returned.
    for (int i = 0; s && i < s->rootCount(); ++i)
        if (s->root(i)->name() == name) return s->root(i);
    return nullptr;
}

wc::GameObject* GameObjectHelper::getSceneObjectByNamePrefix(const std::string& prefix) {
    wc::Scene* s = wc::SceneManager::activeScene();
    for (int i = 0; s && i < s->rootCount(); ++i)
        if (TextTools::startsWith(s->root(i)->name(), prefix)) return s->root(i);
    return nullptr;
}

wc::GameObject* GameObjectHelper::getActiveSceneObjectByNamePrefix(const std::string& prefix) {
    wc::Scene* s = wc::SceneManager::activeScene();
    // Inactive roots are passed over, so a later active root can be returned where
    // getSceneObjectByNamePrefix would stop at an earlier inactive one.
    for (int i = 0; s && i < s->rootCount(); ++i)
        if (s->root(i)->activeInHierarchy() && TextTools::startsWith(s->root(i)->name(), prefix)) return s->root(i);
    return nullptr;
}

// Collects every match in root order, inactive ones included; the list is empty when nothing
// matches or no scene is active.
std::vector<wc::GameObject*> GameObjectHelper::getSceneObjectsByNamePrefix(const std::string& prefix) {
    std::vector<wc::GameObject*> out;
    wc::Scene* s = wc::SceneManager::activeScene();
    for (int i = 0; s && i < s->rootCount(); ++i)
        if (TextTools::startsWith(s->root(i)->name(), prefix)) out.push_back(s->root(i));
    return out;
}

// Overwrites the layer on every object of the subtree, so a child that had a layer of its own
// loses it.
void GameObjectHelper::SetLayerRecursively(wc::GameObject* go, int layer) {
    if (!go) return;
    go->setLayer(layer);
    for (int i = 0; i < go->childCount(); ++i) SetLayerRecursively(go->child(i), layer);
}

void GameObjectHelper::SetTagRecursively(wc::GameObject* go, const std::string& tag) {
    if (!go) return;
    go->setTag(tag);
    for (int i = 0; i < go->childCount(); ++i) SetTagRecursively(go->child(i), tag);
}

wc::Bounds GameObjectHelper::getWorldBounds(const wc::GameObject* go) {
    if (!go) return {};
    std::vector<wc::Renderer*> renderers = go->getComponentsInChildren<wc::Renderer>();
    wc::Bounds box;
    bool started = false;
    for (wc::Renderer* r : renderers) {
        // An object that is hidden, itself or through a parent, adds nothing; callers measuring a
        // hidden object must activate it first, as BaseGameElement does.
        if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
        // The first box replaces the default one instead of growing it, which would pull in the
        // origin. Boxes spanning x 5 to 6 and 8 to 9 give 5 to 9, not 0 to 9.
        if (!started) box = r->bounds();
        else box.encapsulate(r->bounds());
        started = true;
    }
    return box;
}

float GameObjectHelper::x(wc::GameObject* go, std::optional<float> v) { return coord(go, 0, false, v); }
float GameObjectHelper::y(wc::GameObject* go, std::optional<float> v) { return coord(go, 1, false, v); }
float GameObjectHelper::z(wc::GameObject* go, std::optional<float> v) { return coord(go, 2, false, v); }
float GameObjectHelper::xw(wc::GameObject* go, std::optional<float> v) { return coord(go, 0, true, v); }
float GameObjectHelper::yw(wc::GameObject* go, std::optional<float> v) { return coord(go, 1, true, v); }
float GameObjectHelper::zw(wc::GameObject* go, std::optional<float> v) { return coord(go, 2, true, v); }

}  // namespace game
