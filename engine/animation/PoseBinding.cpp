/*
 * Gives each track target name a slot number and remembers, per clip, which slot each track uses.
 * slotsOf does the binding and the other lookups read what it recorded; a slot keeps its number
 * until clear.
 */
#include "engine/animation/PoseBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace wc {

void PoseBinding::clear() {
    slots_.clear();
    byName_.clear();
    clips_.clear();
}

// The returned reference holds only until another new clip is bound or clear is called, since
// clips_ may then move its elements.
const std::vector<int>& PoseBinding::slotsOf(const std::shared_ptr<AnimationClip>& clip, const Resolver& resolve) {
    for (auto& [c, s] : clips_)
        if (c == clip) return s;
    std::vector<int> slots;
    for (auto& track : clip->tracks) {
        auto it = byName_.find(track.target);
        if (it == byName_.end()) {
            // Rest values are read once, here, so the object should stand in its rest pose when a
            // target is first seen. An unresolved target still takes a slot, and resolve is not
            // asked for it again until clear.
            Slot s;
            if (Transform* t = resolve(track.target)) {
                s.transform.reset(t);
                s.restPos = t->localPosition();
                s.restRot = t->localRotation();
                s.restScale = t->localScale();
            }
            slots_.push_back(s);
            it = byName_.emplace(track.target, int(slots_.size()) - 1).first;
        }
        // These flags only turn on: a slot shared by two clips counts as keyed if either keys it.
        slots_[it->second].keysPos |= !track.position.empty();
        slots_[it->second].keysRot |= !track.rotation.empty();
        slots_[it->second].keysScale |= !track.scale.empty();
        slots.push_back(it->second);
    }
    clips_.emplace_back(clip, std::move(slots));
    return clips_.back().second;
}

int PoseBinding::slotOf(const std::string& target) const {
    auto it = byName_.find(target);
    return it == byName_.end() ? -1 : it->second;
}

Transform* PoseBinding::transform(int slot) const {
    return slot >= 0 && slot < int(slots_.size()) ? slots_[slot].transform.get() : nullptr;
}

namespace {
// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct second child.
GameObject* findBelow(GameObject* go, const std::string& name) {
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->child(i);
        if (c->name() == name) return c;
        if (GameObject* d = findBelow(c, name)) return d;
    }
    return nullptr;
}
}  // namespace

Transform* PoseBinding::findByName(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root->transform();
    GameObject* g = findBelow(root, name);
    return g ? g->transform() : nullptr;
}

}  // namespace wc
