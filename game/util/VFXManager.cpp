/*
 * Builds a map from child name to effect when the component is created, then answers lookups and
 * spawn requests from it. The static call goes through the manager created last, since each
 * onCreate takes over `current_`.
 */
#include "game/util/VFXManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace game {

wc::GameObject* VFXManager::SetAt(const std::string& id, const wc::Vec3& pos, bool usePool) {
    return current_ ? current_->setAt(id, pos, usePool) : nullptr;
}

wc::GameObject* VFXManager::setAt(const std::string& id, const wc::Vec3& pos, bool usePool) {
    auto it = vfxsData.find(id);
    return it == vfxsData.end() ? nullptr : it->second->setAt(pos, usePool);
}

const VFXManagerVFX* VFXManager::find(const std::string& id) const {
    auto it = vfxsData.find(id);
    return it == vfxsData.end() ? nullptr : it->second.get();
}

void VFXManager::onCreate() {
    current_ = this;
    for (int i = 0; i < transform()->childCount(); ++i) {
        wc::GameObject* child = transform()->child(i)->gameObject();
        // The particle system may sit deeper down, but the whole child becomes the template.
        auto* ps = child->getComponentInChildren<wc::ParticleSystem>();
        if (!ps) continue;
        if (vfxsData.count(child->name())) {
            // The first child of a name keeps it; a second one is left as it is.
            wc::Log::warn("VFXManager: two effects named \"" + child->name() + "\", keeping the first");
            continue;
        }
        // The effect needs a shared owner before makeTemplate runs, because that takes
        // weak_from_this(), which is empty without one.
        auto vfx = std::make_shared<VFXManagerVFX>();
        vfxsData[child->name()] = vfx;
        vfx->makeTemplate(child, ps);
    }
}

}  // namespace game
