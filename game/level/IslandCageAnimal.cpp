/*
 * Gives island cage animals their shared base: finding their parts at creation, a one-time rescue
 * signal and a vanishing effect. The rescue here sets the flag and vibrates; `hide` removes the
 * animal for good.
 */
#include "game/level/IslandCageAnimal.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/level/ActionZone.h"
#include "game/services/VibrationController.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void IslandCageAnimal::onCreate() {
    animator.reset(gameObject()->getComponentInChildren<wc::Animator>(true));
    hideVfxObj.reset(GameObjectHelper::getChildByName(gameObject(), "HideVFX"));
    if (hideVfxObj) hideVfxObj->setActive(false);
    GameObjectHelper::SetLayerRecursively(gameObject(), wc::Layers::nameToLayer("IslandCageAnimals"));
    actionZone.reset(gameObject()->getComponentInParent<ActionZone>());
    body_.reset(gameObject()->getComponent<wc::Rigidbody>());
}

void IslandCageAnimal::onRescued() {
    if (rescued) return;
    rescued = true;
    VibrationController::Medium();
    // With the pulse above this makes three, at 0, 0.8 and 1.6 s. The callbacks capture nothing,
    // so they don't depend on the animal still existing.
    wc::Tweens::delayedCall(0.8f, [] { VibrationController::Medium(); });
    wc::Tweens::delayedCall(1.6f, [] { VibrationController::Medium(); });
}

void IslandCageAnimal::hide() {
    if (wc::GameObject* vfx = hideVfxObj.get()) {
        vfx->setActive(true);
        // Detached from the animal, which is destroyed below and would take its child along; the
        // effect then gets its own removal after 1 s.
        vfx->setParent(nullptr, true);
        wc::Ref<wc::GameObject> puff(vfx);
        wc::Tweens::delayedCall(1.f, [puff] {
            if (puff) wc::Engine::destroy(puff.get());
        });
    }
    wc::Engine::destroy(gameObject());
}

bool IslandCageAnimal::getIsPlayingAnim(const std::string& animName) const {
    wc::Animator* a = animator.get();
    if (!a) return false;
    for (int layer = 0; layer < a->layerCount(); ++layer)
        if (!a->isInTransition(layer) && a->currentState(layer).isName(animName)) return true;
    return false;
}

}  // namespace game
