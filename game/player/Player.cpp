#include "game/player/Player.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"

namespace game {

namespace {
constexpr AnimalType kCopyTypes[] = {AnimalType::Elephant, AnimalType::Gorilla, AnimalType::Eagle};

std::shared_ptr<wc::Material> powerUpMaterial(AnimalType t) {
    GameSettings* s = GameSettings::config();
    if (!s) return nullptr;
    switch (t) {
        case AnimalType::Elephant: return s->elephantsTypePowerUpMat.shared();
        case AnimalType::Gorilla: return s->gorillasTypePowerUpMat.shared();
        case AnimalType::Eagle: return s->birdsTypePowerUpMat.shared();
        default: return nullptr;
    }
}

void giveMaterial(wc::GameObject* copy, const std::shared_ptr<wc::Material>& mat) {
    if (!copy || !mat) return;
    for (wc::Renderer* r : copy->getComponentsInChildren<wc::Renderer>(true))
        r->setSharedMaterials(std::vector<std::shared_ptr<wc::Material>>(size_t(std::max(1, r->materialCount())), mat));
}
}  // namespace

void Player::resetStatics() {
    current_.reset();
    elephantPrefab_.reset();
    gorillaPrefab_.reset();
    eaglePrefab_.reset();
}

wc::Ref<wc::GameObject>* Player::copySlot(AnimalType t) {
    switch (t) {
        case AnimalType::Elephant: return &elephantPrefab_;
        case AnimalType::Gorilla: return &gorillaPrefab_;
        case AnimalType::Eagle: return &eaglePrefab_;
        default: return nullptr;
    }
}

void Player::onCreate() { current_.reset(this); }

void Player::onDestroy() {
    if (current_.get() == this) current_.reset();
}

void Player::kill() {
    if (isDead) return;
    isDead = true;
    if (GameController* gc = GameController::current()) gc->onFail();
    wc::Audio::playAt("Kill", transform()->position());
}

void Player::ShakeCamera(float duration, float strengthMul, float delay) {
    if (Player* p = current()) p->shakeCamera(duration, strengthMul, delay);
}

void Player::shakeCamera(float duration, float strengthMul, float delay) {
    if (isShakingCamera_) return;
    isShakingCamera_ = true;
    wc::Ref<Player> self(this);
    wc::Tweens::shake([self] { return self ? self->addLocalCmareOffset_ : wc::Vec3(0); },
                      [self](const wc::Vec3& v) {
                          if (self) self->addLocalCmareOffset_ = v;
                      },
                      duration, wc::Vec3(strengthMul * 0.5f), 30, 50, true, true, this)
        .setDelay(delay)
        .setEase(wc::Ease::Linear)
        .onComplete([self] {
            if (self) self->isShakingCamera_ = false;
        });
}

// The shake moves the rendered view only: the offset is added after the updates and taken
// back at the end of the frame, so the rig's logical position never changes.
void Player::onLateUpdate() {
    if (addLocalCmareOffset_ == wc::Vec3(0)) return;
    wc::Vec3 pos = transform()->position();
    transform()->setPosition(pos + addLocalCmareOffset_);
    startRoutine(restoreAfterFrame(pos));
}

wc::Routine Player::restoreAfterFrame(wc::Vec3 pos) {
    co_await wc::wait::endOfFrame();
    transform()->setPosition(pos);
}

void Player::initAnimalsPrefabs() {
    wc::SceneManager::setActiveScene(gameObject()->scene());
    for (AnimalType t : kCopyTypes) {
        std::shared_ptr<wc::Template> tpl = GameSettings::GetActiveAnimalPrefabByType(t);
        if (!tpl) continue;
        wc::Ref<wc::GameObject>& slot = *copySlot(t);
        if (slot && slot->scene() == gameObject()->scene()) wc::Engine::destroy(slot.get());
        wc::GameObject* copy = wc::instantiate(*tpl);
        if (!copy) continue;
        copy->setActive(false);
        slot.reset(copy);
        if (GameController::IsPowerUpActive()) giveMaterial(copy, powerUpMaterial(t));
    }
}

void Player::OnPowerUpActivate() {
    Player* p = current();
    if (!p || p->powerUpApplied_) return;
    p->powerUpApplied_ = true;
    for (AnimalType t : kCopyTypes)
        if (wc::Ref<wc::GameObject>* slot = copySlot(t)) giveMaterial(slot->get(), powerUpMaterial(t));
}

void Player::onReleaseResuceAnimal() {
    if (releasedRescueAnimal_) return;
    releasedRescueAnimal_ = true;
    wc::Ref<wc::GameObject> vfx(GameObjectHelper::getChildByName(gameObject(), "WinVFX"));
    wc::Tweens::delayedCall(0.5f, [vfx] {
        if (vfx) vfx->setActive(true);
    });
}

}  // namespace game
