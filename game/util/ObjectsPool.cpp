/*
 * Lends out copies of template objects and takes them back for reuse. The constructor collects the
 * templates, getFromPool reuses an idle copy or makes one, and sendToPool files it under the
 * template whose name it bears. Lists in idle_ run parallel to bases_, so one index serves both.
 */
#include "game/util/ObjectsPool.h"

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

ObjectsPool::ObjectsPool(const std::string& baseName, bool withIndexes, bool hideBases) {
    if (withIndexes) {
        // Numbering may start at 0 or 1 and ends at the first gap: with Coin1, Coin2 and Coin4,
        // only two templates are taken.
        int i = wc::GameObject::find(baseName + "0") ? 0 : 1;
        for (; wc::GameObject* go = wc::GameObject::find(baseName + std::to_string(i)); ++i) bases_.emplace_back(go);
    } else if (wc::GameObject* go = wc::GameObject::find(baseName)) {
        bases_.emplace_back(go);
    }
    if (bases_.empty()) wc::Log::warn("ObjectsPool: no template named \"" + baseName + "\"");
    idle_.resize(bases_.size());
    if (hideBases)
        for (auto& b : bases_) b->setActive(false);
}

int ObjectsPool::getRandIDx() const { return bases_.empty() ? 0 : wc::Random::range(0, int(bases_.size())); }

wc::GameObject* ObjectsPool::getFromPool(int idx) {
    // -1 asks for a random template; with a single one no random draw is spent.
    if (idx == -1) idx = bases_.size() > 1 ? getRandIDx() : 0;
    if (idx < 0 || idx >= int(bases_.size()) || !bases_[size_t(idx)]) {
        wc::Log::warn("ObjectsPool: no template " + std::to_string(idx));
        return nullptr;
    }
    wc::GameObject* base = bases_[size_t(idx)].get();
    auto& idle = idle_[size_t(idx)];
    // Copies destroyed while idle are dropped first, so the front entry is a live object.
    std::erase_if(idle, [](const wc::Ref<wc::GameObject>& g) { return !g; });
    wc::GameObject* copy = nullptr;
    if (!idle.empty()) {
        copy = idle.front().get();
        idle.erase(idle.begin());
        wc::Transform* bt = base->transform();
        // A reused copy returns to the template's parent and local placement; other changes made
        // to it while in use remain.
        copy->transform()->setParent(bt->parent(), false);
        copy->transform()->setLocalPosition(bt->localPosition());
        copy->transform()->setLocalRotation(bt->localRotation());
        copy->transform()->setLocalScale(bt->localScale());
    } else {
        copy = wc::instantiate(*base, base->transform()->parent(), false);
        // The name is the link back to the template, so a copy renamed to match no template is not
        // accepted by sendToPool.
        copy->setName(base->name());
        handedOut_.emplace_back(copy);
    }
    copy->setActive(true);
    return copy;
}

void ObjectsPool::sendToPool(wc::GameObject* obj, bool removeFromParent) {
    int type = getInstanceType(obj);
    if (type < 0) return;
    auto& idle = idle_[size_t(type)];
    // A second return of the same copy is ignored; otherwise it could be handed out to two users.
    if (std::find(idle.begin(), idle.end(), obj) == idle.end()) idle.emplace_back(obj);
    if (removeFromParent) obj->setActive(false);
}

void ObjectsPool::sendAllToPool() {
    // handedOut_ holds every copy made, idle ones too, so destroyed ones are cleared before the
    // walk.
    std::erase_if(handedOut_, [](const wc::Ref<wc::GameObject>& g) { return !g; });
    for (auto& g : handedOut_) sendToPool(g.get(), true);
}

int ObjectsPool::getInstanceType(const wc::GameObject* obj) const {
    if (!obj) return -1;
    for (size_t i = 0; i < bases_.size(); ++i)
        if (bases_[i] && bases_[i]->name() == obj->name()) return int(i);
    return -1;
}

}  // namespace game
