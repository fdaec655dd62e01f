/*
 * Plays the freeing of a caged animal as a timed sequence that runs once. The rescue call turns
 * the view to the cage and plays a sound, one second later the cage opens, and at three seconds
 * the animal is recorded and the completed flag set. The zone polls that flag and stays open until
 * then.
 */
#include "game/level/AnimalCage.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/player/Player.h"
#include "game/services/VibrationController.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void AnimalCage::onCreate() {
    cage.reset(GameObjectHelper::getChildByName(gameObject(), "Cage"));
    cageRemoveVFX.reset(GameObjectHelper::getChildByName(gameObject(), "CageRemoveVFX"));
    if (wc::GameObject* look = GameObjectHelper::getChildByName(gameObject(), "LookPos")) lookPosTr.reset(look->transform());
    animator.reset(gameObject()->getComponentInChildren<wc::Animator>(true));
    if (!animator) wc::Log::warn("AnimalCage " + gameObject()->name() + ": no animator for the caged animal");
    if (cageRemoveVFX) cageRemoveVFX->setActive(false);
}

void AnimalCage::rescue() {
    // The zone calls this on every frame it waits, and only the first call may start the timers.
    if (rescued) return;
    rescued = true;
    // The view goes to the marker if there is one, else to the animal, else to the cage object
    // itself.
    const wc::Vec3 look = lookPosTr ? lookPosTr->position()
                          : animator ? animator->transform()->position()
                                     : transform()->position();
    Player::SetFixLookAtPos(look, 3);
    wc::Audio::play("CageOpen", 1, std::nullopt, 0.8f);
    wc::Ref<AnimalCage> self(this);
    wc::Tweens::delayedCall(1.f, [self] {
        if (self) self->releaseRescue();
    }).setTarget(this);
    // Both delays count from the rescue call, so this step runs 2 seconds after the cage opens,
    // not 3.
    wc::Tweens::delayedCall(3.f, [self] {
        if (!self) return;
        GameSettings::OnAnimalRescue(self->animalID);
        self->completed = true;
        // The look turned to the cage is let go, or the next zone's enemies stay out of view.
        Player::DisableFixLookAtPos();
    }).setTarget(this);
}

void AnimalCage::releaseRescue() {
    if (cage) cage->setActive(false);
    Player::ShakeCamera(0.7f, 0.4f, 0);
    VibrationController::Medium();
    if (Player* p = Player::current()) p->onReleaseResuceAnimal();
    if (animator) {
        animator->crossFadeInFixedTime("Rescue", 0.3f);
        wc::Audio::playAt(animalID, animator->transform()->position(), 1, std::nullopt, 0.5f);
    }
}

}  // namespace game
