/*
 * Ends a called animal when its lifetime has run out and leaves its hide effect behind for a
 * moment.
 */
#include "game/player/CalledAnimal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/util/GameObjectHelper.h"

namespace game {

// Enabling the animal again restarts its lifetime.
void CalledAnimal::onEnable() { shownTime_ = wc::Time::time(); }

void CalledAnimal::onUpdate() {
    if (lifeTime > 0 && wc::Time::time() - shownTime_ >= lifeTime) vanish();
}

void CalledAnimal::vanish() {
    if (gameObject()->isBeingDestroyed()) return;
    if (wc::GameObject* vfx = GameObjectHelper::getChildByName(gameObject(), "HideVFX")) {
        vfx->setActive(true);
        // Detached before the animal is destroyed, since a child would be destroyed with its
        // parent.
        vfx->setParent(nullptr, true);
        wc::Ref<wc::GameObject> ref(vfx);
        wc::Tweens::delayedCall(1.f, [ref] {
            if (ref) wc::Engine::destroy(ref.get());
        });
    }
    wc::Engine::destroy(gameObject());
}

}  // namespace game
