/*
 * Runs a character from creation to death: it gathers the body parts, takes damage, releases
 * damage actions and turns to a ragdoll when knocked off or killed. setUpBodies runs in onCreate,
 * or in onStart when the puppet has yet to build its bodies. Damage lowers lifes, and updateDamage
 * compares that with damageCalcWasLifes to add up totalDamage, which drives the damage actions.
 * Both frame callbacks call updateDamage, so changes made to lifes elsewhere are counted too.
 * Stored callbacks hold a Ref and check it first, since the character may be gone by then.
 */
#include "game/characters/Character.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterBodyHitHandler.h"
#include "game/characters/CharacterProp.h"
#include "game/characters/CharactersFaceController.h"
#include "game/characters/OutOfLandCharactersManager.h"
#include "game/cycle/RunStartHook.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionZoneInfo.h"
#include "game/player/Player.h"

namespace game {

// --- creation and registry ---

void Character::onCreate() {
    allChars_.push_back(this);
    for (CharacterProp* p : gameObject()->getComponentsInChildren<CharacterProp>(true)) {
        characterProps.emplace_back(p);
        p->init(this);
    }
    // Starting lives of 0 or less: alive with none left, so the first damage kills.
    lifes = damageCalcWasLifes = std::max(initLifes, 0.f);
    if (wc::GameObject* h = gameObject()->findChild("HelperCollider"))
        if (auto* c = h->getComponent<wc::Collider>()) {
            helperCollider = c;
            h->setLayerRecursive(wc::Layers::nameToLayer("CharactersHelperCollider"));
        }
    animator = gameObject()->getComponentInChildren<wc::Animator>(true);
    ragwell = gameObject()->getComponentInChildren<wc::Puppet>(true);
    // A puppet below this object builds its bodies right after this hook: collect them
    // before the first frame instead.
    if (!ragwell || !ragwell->muscles().empty()) setUpBodies();
    if (wc::Animator* a = animator.get()) {
        playRandomTime("Walk");
        hipsTransform = a->boneTransform(wc::HumanBone::Hips);
        if (wc::Transform* hips = hipsTransform.get()) {
            lastHipsPos = hips->position();
            animatorHipsDV = hips->position() - a->transform()->position();
        }
        // With animatorHipsDV this splits the offset from this object to the hips in two: object
        // to animator, then animator to hips.
        animatorThisDV = a->transform()->position() - transform()->position();
        getUpAnimNames.clear();
        // The numbers may have gaps: StandUp1 and StandUp3 alone give two names, so a list index
        // is not the state's number.
        for (int n = 1; n <= 99; ++n)
            if (a->hasState(-1, "StandUp" + std::to_string(n))) getUpAnimNames.push_back("StandUp" + std::to_string(n));
        numGetUpAnims = int(getUpAnimNames.size());
    } else {
        lastHipsPos = transform()->position();
    }
    if (hipsTransform && helperCollider) helperCollider->gameObject()->setParent(hipsTransform->gameObject(), true);
    faceController = gameObject()->getComponentInChildren<CharactersFaceController>(true);
}

void Character::setUpBodies() {
    // onStart calls this even if onCreate already did; a second pass would add the listeners
    // twice.
    if (bodiesSetUp_) return;
    bodiesSetUp_ = true;
    allBodies.clear();
    allColliders.clear();
    for (wc::Rigidbody* b : gameObject()->getComponentsInChildren<wc::Rigidbody>(true)) allBodies.emplace_back(b);
    for (wc::Collider* c : gameObject()->getComponentsInChildren<wc::Collider>(true)) allColliders.emplace_back(c);
    wc::Ref<Character> self(this);
    for (auto& r : allBodies) {
        wc::Rigidbody* b = r.get();
        b->setDrag(1.2f);
        b->setAngularDrag(1);
        b->setInterpolation(ignoreRigidbodyInterpolation ? wc::RigidbodyInterpolation::None
                                                         : wc::RigidbodyInterpolation::Interpolate);
        CharacterBodyHitHandler::AddBodyCollisionListener(b, [self](const wc::Collision& c) {
            if (Character* ch = self.get()) ch->onContactEnter(c);
        });
    }
    if (wc::Puppet* p = ragwell.get()) {
        p->addInitiatedListener([self] {
            if (Character* ch = self.get()) ch->onRagwellInited();
        });
        initPinWeight = p->pinWeight();
        initMuscleWeight = p->muscleWeight();
    }
}

// headBody stays empty without a puppet or an animator, and checkForDead then skips its fall test.
void Character::onRagwellInited() {
    // The engine's joints hold their limits without projection; nothing to tune here.
    if (wc::Puppet* p = ragwell.get())
        if (wc::Animator* a = animator.get()) headBody = p->bodyForBone(a->boneTransform(wc::HumanBone::Head));
}

void Character::onStart() {
    setUpBodies();
    initPos = transform()->position();
    if (ActionZone* z = ActionZoneInfo::zoneOf(gameObject())) {
        actionZone = z;
        actionZoneUID = ActionZoneInfo::zoneUIDOf(gameObject());
    }
}

// Takes out the entry that onCreate added, so a loop over allChars_ does not meet a destroyed
// character.
void Character::onDestroy() { allChars_.erase(std::remove(allChars_.begin(), allChars_.end(), this), allChars_.end()); }

// --- the frame ---

void Character::onUpdate() {
    updateSounds();
    checkFall();
    updateDamage();
    if (isGettingUp) checkGettingUpEnd();
    checkCantGetUp();
    GameController* gc = GameController::current();
    if (!wasGameFinished && gc && gc->gameFinished) onGameFinished();
    // A revive takes the level's end back: walk and fight again after the next get-up.
    if (wasGameFinished && gc && !gc->gameFinished) wasGameFinished = false;
    // Freezing stops the fall-to-death test, standing up and the hips record, while the sounds,
    // damage and get-up checks above keep running.
    if (freezed) return;
    explodeElapsed += wc::Time::deltaTime();
    checkForDead();
    checkStandUp();
    if (wc::Transform* h = hipsTransform.get()) lastHipsPos = h->position();
}

void Character::onFixedUpdate() {
    updateDamage();
    if (!isHolded) return;
    wc::Rigidbody* b = holdBody.get();
    wc::Transform* t = holdTransform.get();
    if (b && t) b->movePosition(t->position());
}

// --- damage ---

void Character::recieveDamage(float damage, bool knockOff) {
    // The ragdoll starts before the damage lands, with explodeElapsed at 0 so the time since the
    // knock is counted afresh. A dead or already limp character just takes the damage.
    if (knockOff && !isDead && !usesRagdoll()) {
        setUsesRagdoll(true);
        explodeElapsed = 0;
    }
    recieveDamage(damage);
}

void Character::recieveDamage(float damage) {
    lifes -= damage;
    // Strictly below zero: 10 lives and 10 damage leave a living character at 0, and the next
    // damage kills. With 25 damage, lifes is brought back from -15 to 0, so the updateDamage call
    // below counts 10 lost, not 25.
    if (lifes < 0) {
        if (!isDead) kill();
        lifes = 0;
    }
    timeCantGetUp = 0;
    // Comes after kill, so a fatal hit plays the Kill sound alone: playDamageSound is silent for
    // the dead.
    playDamageSound();
    updateDamage();
}

void Character::playDamageSound() {
    wc::Transform* hips = hipsTransform.get();
    if (isDead || !hips) return;
    // The timer is shared with playBeeDamageSound through lastDamageSoundPlayTime, so after either
    // sound both stay silent for 0.3 seconds.
    float now = wc::Time::realtimeSinceStartup();
    if (now - lastDamageSoundPlayTime <= 0.3f) return;
    wc::Audio::playAt("Damage", hips->position(), 1);
    lastDamageSoundPlayTime = now;
}

void Character::playBeeDamageSound() {
    wc::Transform* hips = hipsTransform.get();
    if (isDead || !hips) return;
    float now = wc::Time::realtimeSinceStartup();
    if (now - lastDamageSoundPlayTime <= 0.3f) return;
    wc::Audio::playAt("DamageBee", hips->position(), 1);
    lastDamageSoundPlayTime = now;
}

// Turns changes of lifes into totalDamage and releases the actions that are due. Healing moves the
// baseline without lowering the total: from 10 lives, losing 6, healing to 8 and losing 3 gives a
// totalDamage of 9.
void Character::updateDamage() {
    if (damageCalcWasDead && isDead) return;
    bool force = false;
    if (isDead != damageCalcWasDead) {
        damageCalcWasDead = isDead;
        if (lifes > 0) {
            // Died of something other than damage: what was left counts as damage.
            damageCalcWasLifes = lifes;
            totalDamage += lifes;
            // lifes now equals the baseline, so without force the actions below would be skipped.
            force = true;
        }
    }
    if (lifes < damageCalcWasLifes) {
        totalDamage += damageCalcWasLifes - lifes;
        damageCalcWasLifes = lifes;
    } else if (lifes > damageCalcWasLifes) {
        damageCalcWasLifes = lifes;
        if (!force) return;
    } else if (!force) {
        return;
    }
    for (DamageActionData& a : damageActions) {
        if (a.released) continue;
        // A damage of 0 or more is a threshold on totalDamage; a negative one needs isDead
        // instead.
        bool fires = a.damage >= 0 ? a.damage <= totalDamage : isDead;
        if (!fires) continue;
        // Marked before the roll, so an action gets one chance: with probability 30, a roll of 45
        // uses it up.
        a.released = true;
        if (wc::Random::range(0.f, 100.f) <= a.probability) carryOutDamageAction(a);
    }
}

void Character::carryOutDamageAction(DamageActionData& a) {
    if (wc::GameObject* o = a.activateObject.get()) {
        o->setActive(true);
        // At the scene root the object no longer moves or disappears with the character.
        if (a.moveActivateObjectToScene) o->transform()->detachToRoot();
        if (wc::Rigidbody* b = a.addPhysImpulse ? o->getComponent<wc::Rigidbody>() : nullptr) {
            float side = wc::Random::value() > 0.5f ? 1.f : -1.f;
            // Left or right by chance, then tilted 0.64 to 0.8 radians toward up.
            wc::Vec3 dir = turnTowardUp(transform()->right() * side, wc::Random::range(0.8f, 1.f) * 0.8f);
            b->addForceAtPosition(dir * 185.f, o->transform()->position() - wc::Vec3(0, 1.2f, 0),
                                  wc::ForceMode::Acceleration);
        }
    }
    if (wc::GameObject* o = a.deactivateObject.get()) o->setActive(false);
    for (AddonActivateObjsData& e : a.addonActivateObjects)
        if (wc::GameObject* o = e.activateObject.get()) {
            o->setActive(true);
            if (e.moveActivateObjectToScene) o->transform()->detachToRoot();
        }
    for (auto& r : a.addonDeactivateObject)
        if (wc::GameObject* o = r.get()) o->setActive(false);
}

// Without positive initLifes the fraction is 1, which avoids a division by zero.
float Character::lifesFraction() const { return initLifes > 0 ? lifes / initLifes : 1.f; }

// --- death ---

void Character::kill() {
    if (isDead) return;
    isDead = true;
    setUsesRagdoll(true);
    if (wc::Transform* h = hipsTransform.get()) wc::Audio::playAt("Kill", h->position());
    wc::Ref<Character> self(this);
    wc::Tweens::delayedCall(0.1f, [self] {
        if (Character* c = self.get()) c->setDeadMaterials(false);
    });
}

// Per-object materials win: if deadMaterialsData has an entry, generalDeadMaterial is not used.
// The bool argument is ignored.
void Character::setDeadMaterials(bool) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    if (!deadMaterialsData.empty()) {
        for (DeadObjMatData& d : deadMaterialsData) {
            wc::Renderer* r = d.gameObject ? d.gameObject->getComponent<wc::Renderer>() : nullptr;
            if (!r || d.materials.empty()) continue;
            std::vector<std::shared_ptr<wc::Material>> mats;
            // Copies are made, so changing a dead character's material leaves the source alone.
            // Empty entries are skipped.
            for (auto& m : d.materials)
                if (wc::Material* src = m.get()) mats.push_back(wc::Material::copy(*src));
            if (!mats.empty()) r->setSharedMaterials(mats);
        }
        return;
    }
    std::shared_ptr<wc::Material> general = generalDeadMaterial.shared();
    if (!general) return;
    wc::GameObject* face = faceController ? faceController->faceObject.get() : nullptr;
    for (wc::Renderer* r : gameObject()->getComponentsInChildren<wc::Renderer>()) {
        if (face && r->gameObject() == face) continue;
        int n = r->materialCount();
        if (n <= 0) continue;
        // A renderer with 3 materials gets the general one 3 times, so none of its parts keeps the
        // living look.
        if (n < 10) r->setSharedMaterials(std::vector<std::shared_ptr<wc::Material>>(size_t(n), general));
        else r->setSharedMaterial(general);
    }
}

void Character::checkForDead() {
    if (isDead) return;
    wc::Rigidbody* head = headBody.get();
    // The head must be more than 3 below the start: from height 0, a head at -2.9 lives and one at
    // -3.1 dies.
    if (head && head->position().y + 3 < initPos.y) kill();
}

// --- sounds ---

void Character::updateSounds() {
    // The countdown holds its value while numFlyAnimalsCathed is 0. When it runs out, the damage
    // sound is tried and a new random interval is drawn.
    if (numFlyAnimalsCathed > 0 && leftToPlayCatchPainSound > 0) {
        leftToPlayCatchPainSound -= wc::Time::deltaTime();
        if (leftToPlayCatchPainSound <= 0) {
            playDamageSound();
            leftToPlayCatchPainSound = catchedPlayDamageSoundInterval.getRandValue();
        }
    }
    // A panic run on the feet keeps its sound; ending the run or going limp fades it out.
    if (isPanicRun && !usesRagdoll()) return;
    if (!panicSoundResult.valid()) return;
    wc::SoundHandle h = panicSoundResult;
    panicSoundResult = {};
    if (h.isPlayingFrom(hipsTransform.get())) h.fadeOut(0.8f);
}

// --- helpers ---

void Character::playRandomTime(const std::string& state) {
    if (wc::Animator* a = animator.get()) a->play(state, -1, wc::Random::value());
}

void Character::crossFadeSeconds(const std::string& state, float seconds, int layer) {
    if (wc::Animator* a = animator.get()) a->crossFadeInFixedTime(state, seconds, layer);
}

bool Character::playerPos(wc::Vec3& out) {
    Player* p = Player::current();
    // Without a player, out is left untouched, so callers must check the result.
    if (!p) return false;
    out = p->transform()->position();
    return true;
}

bool Character::nearPlayerHorizontally(float dist) const {
    wc::Vec3 p;
    if (!playerPos(p)) return false;
    wc::Vec3 hips = hipsTransform ? hipsTransform->position() : lastHipsPos;
    // Height is ignored: 3 along x and 4 along z is 5 away, and with a dist of 5 that is not near.
    wc::Vec2 d(hips.x - p.x, hips.z - p.z);
    return glm::length(d) < dist;
}

void Character::turnToPlayer() {
    wc::Vec3 p;
    if (!playerPos(p)) return;
    wc::Vec3 d = p - transform()->position();
    // A near-zero vector has no usable direction, so a player at the same spot leaves the facing
    // as it was.
    if (glm::dot(d, d) > 1e-8f) transform()->setForward(glm::normalize(d));
}

// Rotates dir toward straight up by the given angle without going past it, and returns a unit
// vector. (1, 0, 0) turned by 0.8 becomes about (0.70, 0.72, 0); turned by 1.6, more than the
// quarter turn of about 1.57, it becomes up. A zero dir also gives up.
wc::Vec3 Character::turnTowardUp(const wc::Vec3& dir, float radians) {
    const wc::Vec3 up(0, 1, 0);
    float len = glm::length(dir);
    if (len < 1e-6f) return up;
    wc::Vec3 v = dir / len;
    // Rounding can push the dot product just past 1, where acos would give NaN.
    float toUp = std::acos(std::clamp(glm::dot(v, up), -1.f, 1.f));
    if (radians >= toUp) return up;
    // The part of up at right angles to v; the two span the plane of rotation. It vanishes when v
    // points straight down, and v then comes back unchanged.
    wc::Vec3 w = up - v * glm::dot(v, up);
    float wl = glm::length(w);
    if (wl < 1e-6f) return v;
    w /= wl;
    return glm::normalize(v * std::cos(radians) + w * std::sin(radians));
}

bool Character::isWalkAnimPlaying() {
    wc::Animator* a = animator.get();
    // A blend counts as not walking, even one into or out of Walk.
    return a && !a->isInTransition(0) && a->currentState(0).isName("Walk");
}

bool Character::isUpperBodyInPanicAnim() {
    wc::Animator* a = animator.get();
    if (!a || a->layerCount() < 2) return false;
    // During a blend the state being entered decides, so the answer changes as soon as the blend
    // starts.
    wc::AnimatorStateInfo s = a->isInTransition(1) ? a->nextState(1) : a->currentState(1);
    return s.isName("BeeHitReaction") || s.isName("BeeHitReactionLoop") || s.isName("BeeHitReactionLoop 0");
}

void Character::forEachBody(const std::function<void(wc::Rigidbody&)>& fn) const {
    for (auto& r : allBodies)
        if (wc::Rigidbody* b = r.get()) fn(*b);
}

// --- statics ---

void Character::onClassInit() {
    // One manager serves the whole run, so a repeated call while it is alive does nothing.
    if (outOfLandManager_) return;
    wc::GameObject* go = wc::GameObject::create("OutOfLandCharactersManager");
    go->markPersistent();
    go->addComponent<OutOfLandCharactersManager>();
    outOfLandManager_ = go;
}

void Character::installStartupHook() { RunStartHook::install("OutOfLandCharactersManager", onClassInit, resetStatics); }

void Character::resetStatics() {
    checkFallRayMask = 0;
    outOfLandManager_.reset();
}

void Character::AddonActivateObjsData::describe(wc::RecordBuilder<AddonActivateObjsData>& b) {
    b.field("activateObject", &AddonActivateObjsData::activateObject)
        .field("moveActivateObjectToScene", &AddonActivateObjsData::moveActivateObjectToScene);
}

// released is not a field here: it is run state that updateDamage sets.
void Character::DamageActionData::describe(wc::RecordBuilder<DamageActionData>& b) {
    b.field("damage", &DamageActionData::damage)
        .field("probability", &DamageActionData::probability)
        .field("activateObject", &DamageActionData::activateObject)
        .field("deactivateObject", &DamageActionData::deactivateObject)
        .field("addonActivateObjects", &DamageActionData::addonActivateObjects)
        .field("addonDeactivateObject", &DamageActionData::addonDeactivateObject)
        .field("moveActivateObjectToScene", &DamageActionData::moveActivateObjectToScene)
        .field("addPhysImpulse", &DamageActionData::addPhysImpulse);
}

void Character::DeadObjMatData::describe(wc::RecordBuilder<DeadObjMatData>& b) {
    b.field("gameObject", &DeadObjMatData::gameObject).field("materials", &DeadObjMatData::materials);
}

}  // namespace game
