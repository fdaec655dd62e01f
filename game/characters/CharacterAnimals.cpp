// What a Character does when the player's animals reach it: gorilla holds and throws,
// elephant hits, bird carries, bee stings and the skunk's spray, and its props.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/render/Camera.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterProp.h"
#include "game/characters/CharactersFaceController.h"
#include "game/level/IFlyAnimal.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// Turns each animal's contact into the same few effects: damage, a ragdoll switch and forces on
// the bodies. Holds and carries are paired calls that leave state between them: onHolded stores
// the held body and its layer for onGorillaHitEnd to restore, and each bird catch stores an id
// that the matching release removes. While a character is held or carried, other steps read
// isHolded and explodeElapsed to leave it alone. Stings and spray leave the body upright and act
// through panic, animation and the face.
const wc::Vec3 kUp(0, 1, 0);

// Keeps the length and height of `v`: (0,0,1) turned by 90 gives (1,0,0).
wc::Vec3 turnAboutUp(const wc::Vec3& v, float degrees) { return glm::angleAxis(glm::radians(degrees), kUp) * v; }

bool isGroupCopy(const wc::Component* c) {
    if (!c || !c->gameObject()) return false;
    for (auto& comp : c->gameObject()->components())
        if (comp->typeName() == "ElephantInGroup") return true;
    return false;
}

}  // namespace

// --- gorilla ---

std::vector<CharacterProp*> Character::getHoldableByGorillaProps() {
    std::vector<CharacterProp*> out;
    // Skips props that no longer exist. Props already free are not filtered out here, unlike in
    // onElephantHit.
    for (auto& r : characterProps)
        if (CharacterProp* p = r.get(); p && p->useGorillaOption) out.push_back(p);
    return out;
}

void Character::onHolded(wc::Transform* hold) {
    if (isHolded) return;
    isHolded = true;
    if (isGettingUp) onGetUpEnd();
    wc::Puppet* p = ragwell.get();
    if (!p) return;
    static const wc::RagdollBone kHoldBones[] = {wc::RagdollBone::Head, wc::RagdollBone::Chest, wc::RagdollBone::Hips,
                                                 wc::RagdollBone::RightUpperLeg};
    // The upper bound is exclusive, so the draw gives 0 to 3, one index for each listed bone.
    holdBody = p->bodyForBone(kHoldBones[wc::Random::range(0, 4)]);
    if (wc::Rigidbody* b = holdBody.get()) {
        // Kinematic, the bone ignores forces and can be moved by whoever holds it, while the rest
        // of the limp body hangs from it.
        b->setKinematic(true);
        wasHoldBodyLayer = b->gameObject()->layer();
        b->gameObject()->setLayer(wc::Layers::nameToLayer("GorillaHoldObject"));
    }
    // A blend still running would write its own weights over these zeros on its next step, so it
    // is ended first.
    finishWeightBlends();
    setPinAndMuscle(0, 0);
    holdTransform = hold;
}

void Character::onGorillaHitEnd() {
    if (!isHolded) return;
    // The damage is dealt while isHolded is still true and the bone still kinematic. A dead
    // character takes none but is let go all the same.
    if (!isDead) recieveDamage(gorillaDamageRelease.getRandValue());
    isHolded = false;
    if (wc::Rigidbody* b = holdBody.get()) {
        b->setKinematic(false);
        b->gameObject()->setLayer(wasHoldBodyLayer);
    }
}

void Character::throwOutFromGorillaHit() {
    wc::Vec3 fwd(0, 0, 1);
    if (wc::Camera* cam = wc::Camera::main()) fwd = cam->transform()->forward();
    fwd.y = 0;
    // A camera looking straight down has no horizontal forward, and normalizing a zero vector
    // would give NaN, hence the fixed +Z.
    fwd = glm::dot(fwd, fwd) > 1e-8f ? glm::normalize(fwd) : wc::Vec3(0, 0, 1);
    // Tilts the throw 0.5 to 0.6 radians above the horizon, about 29 to 34 degrees.
    wc::Vec3 dir = turnTowardUp(fwd, wc::Random::range(1.f, 1.2f) * 0.5f);
    wc::Vec3 force = turnAboutUp(dir * 5760.f, float(wc::Random::range(-45, 45)));
    wc::Vec3 at = hipsTransform ? hipsTransform->position() : lastHipsPos;
    forEachBody([&](wc::Rigidbody& b) {
        // Old motion is cleared so that the throw doesn't depend on how the body was swinging. The
        // held bone takes part only once onGorillaHitEnd has made it non-kinematic again.
        b.setVelocity(ZeroVec);
        b.addForceAtPosition(force, at);
    });
}

// --- elephant ---

void Character::onElephantHit(wc::Component* elephantComp, const wc::Vec3& hitPos, const wc::Vec3& elephantMoveDir,
                              float damage, float throwAwayPowerMul) {
    // One elephant touches many bodies in a pass, so repeated hits by the same one are dropped
    // until a different one hits. A null elephant is not filtered.
    if (elephantComp && elephantComp == lastHitElephantComp.get()) return;
    lastHitElephantComp = elephantComp;
    // Must come before the push: the held bone would not react to a force while kinematic. The
    // release deals its own damage on top of the elephant's.
    if (isHolded) onGorillaHitEnd();
    const bool copy = isGroupCopy(elephantComp);
    CharacterProp* prop = nullptr;
    for (auto& r : characterProps)
        if (CharacterProp* p = r.get(); p && !p->isFree() && p->useElephantOption) {
            prop = p;
            break;
        }
    wc::Vec3 dir = elephantMoveDir;
    float lift = 1, power = throwAwayPowerMul;
    if (prop) {
        // A group copy leaves the prop attached, so a later hit can still find it here.
        if (!copy) prop->setFree();
        // One draw a statement: the order of operands differs between compilers.
        const float angle = wc::Random::range(80.f, 100.f);
        const float side = wc::Random::value() > 0.5f ? 1.f : -1.f;
        // The character goes 80 to 100 degrees to one side and the prop, turned by -a, to the
        // other, so the two part around the elephant.
        float a = angle * side;
        // With a throwAwayPowerMul of 1 this gives 0.7, or 0.595 for a group copy.
        power = throwAwayPowerMul * 0.7f * (copy ? 0.85f : 1.f);
        if (wc::Rigidbody* b = prop->body()) {
            wc::Vec3 pd = turnAboutUp(elephantMoveDir, -a);
            pd = turnTowardUp(pd, wc::Random::range(1.f, 1.4f) * 0.3f);
            b->addForce(pd * wc::Random::range(1200.f, 1400.f), wc::ForceMode::Acceleration);
        }
        dir = turnAboutUp(elephantMoveDir, a);
        lift = 0.3f;
        damage *= 0.3f;
    }
    if (damage > 0) recieveDamage(damage);
    setUsesRagdoll(true);
    // Without a prop the tilt is 1 to 1.4 radians, steeply up; with one it is 0.3 to 0.42, a low
    // sideways shove.
    wc::Vec3 f = turnTowardUp(dir, lift * wc::Random::range(1.f, 1.4f)) * 3600.f * power;
    forEachBody([&](wc::Rigidbody& b) { b.addForceAtPosition(f, hitPos); });
}

// --- birds ---

namespace {
int flyAnimalId(IFlyAnimal* a) {
    wc::Component* c = a ? a->component() : nullptr;
    return c ? c->instanceId() : 0;
}
}  // namespace

void Character::onCatchedByFlyAnimal(IFlyAnimal* flyAnimal, bool isHeadStick) {
    flyAnimalsCatchers.push_back(flyAnimalId(flyAnimal));
    if (++numFlyAnimalsCathed == 1) leftToPlayCatchPainSound = catchedPlayDamageSoundInterval.getRandValue();
    // checkStandUp needs a value above 1.
    explodeElapsed = -1000;  // no stand-up while carried
    if (usesRagdoll()) return;
    setUsesRagdoll(true);
    if (!isHeadStick) return;
    forEachBody([](wc::Rigidbody& b) {
        b.setVelocity(ZeroVec);
        b.setAngularVelocity(ZeroVec);
    });
    // Hang from the head and go limp gradually.
    blendWeights(initPinWeight, initMuscleWeight, 0, 0, 0.7f);
}

void Character::onReleasedByFlyAnimal(IFlyAnimal* flyAnimal) {
    // Only a release that matches a reported catch counts: a bird that never reported one
    // (group copies) or that let go already has nothing to let go of.
    auto it = std::find(flyAnimalsCatchers.begin(), flyAnimalsCatchers.end(), flyAnimalId(flyAnimal));
    if (it == flyAnimalsCatchers.end() || numFlyAnimalsCathed <= 0) return;
    flyAnimalsCatchers.erase(it);
    if (--numFlyAnimalsCathed > 0 || isDead) return;
    // The value has to climb by 1.7 before checkStandUp may act, leaving time for the drop.
    explodeElapsed = -0.7f;
    // Makes checkStandUp repeat the distance test below where the body comes to rest.
    wasReleasedByFlyAnimal = true;
    if (nearPlayerHorizontally(2.5f)) kill();
}

// --- bees ---

void Character::addBeeSting(Bee*, int numStings) {
    // Integer division counts full thresholds. With 7, going from 6 to 7 stings raises 0 to 1 and
    // starts a panic, as does 13 to 14. A call that crosses several thresholds still starts one.
    int was = numBeesStings;
    numBeesStings += numStings;
    // A threshold of 0 or less means stings never cause a panic.
    if (numBeesStingsToPanic > 0 && numBeesStings / numBeesStingsToPanic > was / numBeesStingsToPanic)
        startPanicRun(beesStingPanicTime.getRandValue(), true, true);
    wc::Animator* a = animator.get();
    if (!a || a->layerCount() < 2) return;
    GameSettings* s = GameSettings::config();
    int loopAt = s ? s->numBeeStingsToLoopAnim : 4;
    if (numBeesStings < loopAt) {
        // A settled reaction plays on instead of being restarted by each sting.
        if (a->currentState(1).isName("BeeHitReaction") && !a->isInTransition(1)) return;
        a->crossFadeInFixedTime("BeeHitReaction", 0.2f, 1);
    } else if (numBeesStings == loopAt) {
        a->crossFadeInFixedTime("BeeHitReactionLoop", 0.2f, 1);
    }
}

// --- skunk ---

void Character::onSkunkToxicate(SkunkIslandCageAnimal*, float damage, float toxicateRunTime) {
    // Later sprays do nothing while the flag is set, damage included.
    if (isToxicated) return;
    isToxicated = true;
    if (damage > 0) recieveDamage(damage);
    if (faceController) faceController->setAngryFace(toxicateRunTime);
}

// --- physics services and props ---

void Character::addRagdollForce(const wc::Vec3& force, const wc::Vec3& forcePos) {
    // Every body receives the whole force, not a share of it. The ragdoll is not switched on here.
    forEachBody([&](wc::Rigidbody& b) { b.addForceAtPosition(force, forcePos); });
}

void Character::fixMusclePositions() {
    if (wc::Puppet* p = ragwell.get()) p->fixMusclePositions();
}

bool Character::removeCharacterProp(CharacterProp* prop) {
    auto it = std::find_if(characterProps.begin(), characterProps.end(), [prop](auto& r) { return r.get() == prop; });
    if (it == characterProps.end()) return false;
    // Drops one entry at most; false tells the caller that the prop was not in the list.
    characterProps.erase(it);
    return true;
}

}  // namespace game
