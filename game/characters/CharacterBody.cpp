// The body state machine of Character: animation or ragdoll, knock-downs, rest and
// get-up, the stuck and fall tests, freezing, the panic run and the attack on the player.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBruisesManager.h"
#include "game/characters/CharactersFaceController.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionZoneInfo.h"
#include "game/player/Player.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// setUsesRagdoll is the switch between the animated and the limp body. Explosions, contacts and
// lost ground turn it on; checkStandUp turns it off once the body has rested, which starts getUp.
// isGettingUp then holds until checkGettingUpEnd finds the stand-up state over, while
// checkCantGetUp times both phases and kills a character that takes too long. The pin and muscle
// weights are shared by the direct setter and two tweens, so running tweens are ended before new
// weights are set. The panic run and the attack give way to these same flags.
bool hasComponentNamed(const wc::GameObject* go, const char* typeName) {
    // Climbs through the parents, so a child collider counts as part of the named object. A null
    // start gives false.
    for (const wc::GameObject* g = go; g; g = g->parent())
        for (auto& c : g->components())
            if (c->typeName() == typeName) return true;
    return false;
}

}  // namespace

// --- the ragdoll switch ---

void Character::setUsesRagdoll(bool on) {
    // A repeated request must not restart the stand-up or clear wasReleasedByFlyAnimal.
    if (on == usesRagdoll_) return;
    usesRagdoll_ = on;
    wc::Puppet* p = ragwell.get();
    // With no puppet there are no weights to blend: the animator is simply turned off or on, and
    // getUp with its isGettingUp phase is skipped.
    if (!p) {
        if (wc::Animator* a = animator.get()) a->setEnabled(!on);
        forEachBody([](wc::Rigidbody& b) {
            b.setVelocity(ZeroVec);
            b.setAngularVelocity(ZeroVec);
        });
        return;
    }
    finishWeightBlends();
    if (on) {
        setPinAndMuscle(0, 0);
        // A fresh knock-down forgets an earlier bird drop. onReleasedByFlyAnimal sets the flag
        // after the ragdoll is already on, so it survives until the body rests.
        wasReleasedByFlyAnimal = false;
        return;
    }
    getUp();
}

void Character::getUp() {
    // The stand-up state names may have gaps, so one is drawn from the list of those found rather
    // than by number.
    curGettingUpAnimName = getUpAnimNames.empty()
                               ? std::string("StandUp1")
                               : getUpAnimNames[size_t(wc::Random::range(0, int(getUpAnimNames.size())))];
    if (wc::Animator* a = animator.get()) {
        if (a->hasState(-1, curGettingUpAnimName)) a->play(curGettingUpAnimName, -1, 0);
        if (a->hasParameter("StandUpMul")) a->setFloat("StandUpMul", 1 + wc::Random::range(-0.3f, 0.3f));
    }
    isGettingUp = true;
    wc::Puppet* p = ragwell.get();
    // The puppet is used unchecked: setUsesRagdoll returns before reaching getUp when there is
    // none. The blend starts at the present weights, so the body stiffens without a jump.
    blendWeights(p->pinWeight(), p->muscleWeight(), initPinWeight, initMuscleWeight, 0.28f);
    reseatUnderBody();
    // Comes last because it may interrupt the stand-up state and has to play the one chosen above
    // again.
    applyInjury();
}

void Character::setPinAndMuscle(float pin, float muscle) {
    if (wc::Puppet* p = ragwell.get()) {
        p->setPinWeight(pin);
        p->setMuscleWeight(muscle);
    }
}

void Character::blendWeights(float pinFrom, float muscleFrom, float pinTo, float muscleTo, float seconds) {
    wc::Ref<wc::Puppet> p = ragwell;
    if (!p) return;
    // Two blends at once would fight over the same weights. The lambdas hold a reference they
    // test, so a puppet destroyed midway is not touched.
    finishWeightBlends();
    ragwellTween1 = wc::Tweens::value<float>(pinFrom, pinTo, seconds, [p](const float& v) {
                        if (p) p->setPinWeight(v);
                    }, p.get()).setEase(wc::Ease::OutSine);
    ragwellTween2 = wc::Tweens::value<float>(muscleFrom, muscleTo, seconds, [p](const float& v) {
                        if (p) p->setMuscleWeight(v);
                    }, p.get()).setEase(wc::Ease::OutQuad);
}

void Character::finishWeightBlends() {
    // Completing puts the weights at their end values rather than leaving them halfway; callers
    // then set or blend from what they need.
    if (ragwellTween1.isActive()) ragwellTween1.complete();
    if (ragwellTween2.isActive()) ragwellTween2.complete();
    ragwellTween1 = {};
    ragwellTween2 = {};
}

void Character::reseatUnderBody() {
    wc::Animator* a = animator.get();
    wc::Transform* hips = hipsTransform.get();
    if (!a || !hips) return;
    wc::Transform* at = a->transform();
    // The ragdoll may have slid far from the animated body, so the feet are placed from where the
    // hips now lie, corrected by the stored offset.
    wc::Vec3 hp = hips->position() + animatorHipsDV;
    float y = actionZone ? actionZone->transform()->position().y : at->position().y;
    // Stand on the ground the body lies on: seated at the zone's height above a ledge (or
    // inside one) the fall test would knock it down again at once, until it died stuck.
    if (checkFallRayMask == 0) checkFallRayMask = wc::Layers::allBut({"Ragwell", "Character", "ElephantOnlyCollision"});
    wc::RaycastHit hit;
    // Starts 0.5 above the hips and is 3 long, so ground down to 2.5 below them is found. On a
    // miss the zone's height stays, or the animator's own without a zone.
    if (wc::Physics::raycast(wc::Ray(hips->position() + wc::Vec3(0, 0.5f, 0), wc::Vec3(0, -1, 0)), hit, 3.f,
                             checkFallRayMask))
        y = hit.point.y;
    // The ragdoll hangs below the animated body: it must not move with it.
    wc::Transform* rag = ragwell && ragwell->ragdollRoot() ? ragwell->ragdollRoot()->transform() : nullptr;
    wc::Vec3 ragPos = rag ? rag->position() : wc::Vec3(0);
    wc::Quat ragRot = rag ? rag->rotation() : wc::Quat(1, 0, 0, 0);
    at->setPosition(wc::Vec3(hp.x, y, hp.z));
    if (rag) rag->setPositionAndRotation(ragPos, ragRot);
    wc::Transform* root = transform();
    if (at == root) return;
    // Brings the root along to the moved animator. With a zero offset, an animator at x 5 and a
    // root at x 2 give a shift of 3.
    wc::Vec3 d = at->position() + animatorThisDV - root->position();
    std::vector<std::pair<wc::Transform*, wc::Vec3>> kids;
    for (int i = 0; i < root->childCount(); ++i) kids.emplace_back(root->child(i), root->child(i)->position());
    root->setPosition(root->position() + d);
    // Moving the root dragged every child with it, the animator included; writing back their world
    // positions undoes that.
    for (auto& [t, pos] : kids) t->setPosition(pos);
}

void Character::applyInjury() {
    GameSettings* s = GameSettings::config();
    float perc = s ? s->lifesPercToInjureAnim : 50;
    // Strictly below the share: at 50 percent and 10 starting lives, 4.9 injures and 5 does not.
    // isInjured keeps the slowdown below from being applied twice.
    if (isInjured || !(lifesFraction() < perc / 100)) return;
    isInjured = true;
    wc::Animator* a = animator.get();
    if (s && a && !s->charactersInjuredAnimationClips.empty()) {
        a->play("Walk", -1, 0);
        // The tiny step makes the animator enter Walk, so that its clip can be read and replaced;
        // the stand-up is then started over.
        a->update(0.0001f);
        std::shared_ptr<wc::AnimationClip> walk = a->currentClip(0);
        if (a->hasState(-1, curGettingUpAnimName)) a->play(curGettingUpAnimName, -1, 0);
        auto& clips = s->charactersInjuredAnimationClips;
        std::shared_ptr<wc::AnimationClip> limp = clips[size_t(wc::Random::range(0, int(clips.size())))].shared();
        if (walk && limp) a->overrideClip(walk, limp);
    }
    // The default 0.55 becomes 0.4125. This applies even when no limping clip is set up.
    walkSpeed *= 0.75f;
    if (auto* b = gameObject()->getComponentInChildren<CharacterBruisesManager>()) b->activate();
}

// --- knock-downs ---

void Character::onExplode() {
    // Another blast on a lying body does not restart the clock zeroed below, which keeps it down
    // until the value passes 1.
    if (usesRagdoll()) return;
    setUsesRagdoll(true);
    explodeElapsed = 0;
}

void Character::onContactEnter(const wc::Collision& collision) {
    wc::GameObject* other = collision.gameObject;
    if (!other) return;
    if (usesRagdoll()) {
        // A limp body that lands on an object of another zone dies; -1 means the object belongs to
        // none.
        int uid = ActionZoneInfo::zoneUIDOf(other);
        if (actionZone && uid != -1 && uid != actionZoneUID) kill();
        return;
    }
    Character* c = other->getComponentInParent<Character>();
    // The ragdoll's own bodies report here too, so contacts with oneself are dropped.
    if (c == this) return;
    float speed = glm::length(collision.relativeVelocity);
    if (c) {
        if (!c->usesRagdoll() || c->isGood || speed < 5) return;
        // The same dead body needs a speed of 8 to knock this character down again, where the
        // first time 5 is enough. This stops a corpse lying at its feet from felling it over and
        // over.
        if (c == prevKnockDownChar.get() && c->isDead && speed < 8) return;
        prevKnockDownChar = c;
        setUsesRagdoll(true);
        noMoveElapsed = 0;
        return;
    }
    if (!isPanicRun || collision.contacts.empty()) return;
    wc::Collider* mine = collision.contacts[0].thisCollider;
    wc::Rigidbody* body = mine ? mine->attachedRigidbody() : nullptr;
    // Only a runner's heavier bodies count, above 10, so a brushing hand doesn't trip it. The
    // squared test means a speed above 0.5.
    if (!body || body->mass() <= 10 || speed * speed <= 0.25f) return;
    if (other->layer() == wc::Layers::nameToLayer("Ground") || hasComponentNamed(other, "Bee")) return;
    setUsesRagdoll(true);
    noMoveElapsed = 0;
    // A tree hit by the runner shakes: trees hear it through their own contacts.
    wc::Vec3 dir = turnTowardUp(-transform()->forward(), wc::Random::range(1.f, 1.2f));
    wc::Rigidbody* head = headBody.get();
    forEachBody([&](wc::Rigidbody& b) {
        // The head gets 3800 and every other body 1235, which tips the runner over backwards.
        float f = 1900.f * (&b == head ? 2.f : 0.65f);
        b.addForceAtPosition(dir * f, lastHipsPos);
    });
}

void Character::checkFall() {
    if (isDead || usesRagdoll() || freezed) return;
    if (checkFallRayMask == 0) checkFallRayMask = wc::Layers::allBut({"Ragwell", "Character", "ElephantOnlyCollision"});
    // Cast from a hair above the feet: a ray that starts on a surface may miss it.
    wc::Ray ray(transform()->position() + wc::Vec3(0, 0.05f, 0), wc::Vec3(0, -1, 0));
    // Starting 0.05 above the feet, the 0.55 ray accepts ground up to 0.5 below them, so small
    // steps down don't count as a fall.
    if (wc::Physics::raycast(ray, 0.55f, checkFallRayMask)) return;
    prevKnockDownChar.reset();
    setUsesRagdoll(true);
    noMoveElapsed = 0;
    if (!isPanicRun) return;
    wc::Vec3 f = transform()->forward();
    f.y = 0;
    if (glm::dot(f, f) > 1e-8f) f = glm::normalize(f);
    // Carries the run's momentum into the fall: a run speed of 4 gives an acceleration of 320,
    // whatever the mass of the body.
    forEachBody([&](wc::Rigidbody& b) { b.addForce(f * panicRunSpeed * 80.f, wc::ForceMode::Acceleration); });
}

// --- rest and stand-up ---

bool Character::bodiesAtRest() const {
    for (auto& r : allBodies)
        if (wc::Rigidbody* b = r.get()) {
            wc::Vec3 v = b->velocity();
            // Squared speed, so the limit is 0.1. An empty body list counts as at rest.
            if (glm::dot(v, v) > 0.01f) return false;
        }
    return true;
}

void Character::checkStandUp() {
    if (isDead) return;
    float dt = wc::Time::deltaTime();
    if (usesRagdoll()) {
        if (wc::Transform* h = hipsTransform.get()) {
            // Movement adds up across frames, so a slow slide counts too: at 0.02 a frame the
            // second frame reaches 0.04 and restarts the clock. It has to run before lastHipsPos
            // is refreshed, or the distance is zero.
            hipsDMove += glm::distance(h->position(), lastHipsPos);
            if (hipsDMove > 0.03f) hipsNoMoveElapsed = hipsDMove = 0;
            else hipsNoMoveElapsed += dt;
        }
        noMoveElapsed = bodiesAtRest() ? noMoveElapsed + dt : 0;
    } else {
        noMoveElapsed = hipsNoMoveElapsed = 0;
    }
    // Either all bodies are still for 0.4 seconds or the hips hardly move for 1, so one twitching
    // limb can't keep the character down. When it is upright both clocks are zero and this
    // returns.
    if (!(explodeElapsed > 1 && (noMoveElapsed > 0.4f || hipsNoMoveElapsed > 1))) return;
    if (wasReleasedByFlyAnimal && nearPlayerHorizontally(2.5f)) {
        kill();
        return;
    }
    wasReleasedByFlyAnimal = false;
    setUsesRagdoll(false);
}

void Character::checkGettingUpEnd() {
    wc::Animator* a = animator.get();
    // Any layer still blending or in the chosen state keeps the phase open; without an animator it
    // ends at once.
    if (a)
        for (int i = 0; i < a->layerCount(); ++i)
            if (a->isInTransition(i) || a->currentState(i).isName(curGettingUpAnimName)) return;
    onGetUpEnd();
    isGettingUp = false;
}

void Character::onGetUpEnd() {
    // onGameFinished skips a character that is getting up, so the freeze it missed is made up
    // here, with a blend instead of freeze's jump into Idle.
    if (!wasGameFinished) return;
    freezed = true;
    crossFadeSeconds("Idle", 0.3f);
}

void Character::checkCantGetUp() {
    if (isDead) return;
    if (!usesRagdoll() && !isGettingUp) {
        timeCantGetUp = 0;
        return;
    }
    // A frozen body is out of play: its zone is not current, so it cannot stand up yet.
    if (freezed) return;
    // Lying and standing up share this clock, which returns to zero only when the character is
    // upright again. A failed attempt therefore doesn't buy more time.
    timeCantGetUp += wc::Time::deltaTime();
    GameSettings* s = GameSettings::config();
    if (timeCantGetUp > (s ? s->charactersMaxStandUpTime : 20.f)) kill();
}

// --- freezing and the level's end ---

void Character::freeze() {
    if (freezed) return;
    freezed = true;
    // A random start time keeps characters frozen together from idling in step.
    playRandomTime("Idle");
}

void Character::unfreeze() {
    if (!freezed) return;
    freezed = false;
    playRandomTime("Walk");
}

void Character::onGameFinished() {
    if (wasGameFinished) return;
    wasGameFinished = true;
    if (!isDead && !isGettingUp) freeze();
}

// --- panic run ---

void Character::startPanicRun(float panicRunTime, bool setAngryFace, bool playPanicSound) {
    if (isDead || isInAction || isHolded || usesRagdoll()) return;
    if (isPanicRun) {
        // Only the time grows: 3 seconds left plus 2.5 makes 5.5. Speed, heading and sound stay as
        // they were.
        leftPanicTime += panicRunTime;
        return;
    }
    if (playPanicSound && hipsTransform) panicSoundResult = wc::Audio::playFollowing("Panic", hipsTransform.get());
    leftPanicTime = panicRunTime;
    if (setAngryFace && faceController) faceController->setAngryFace(leftPanicTime);
    panicRunSpeed = panicRunSpeedVal.getRandValue();
    if (wc::Animator* a = animator.get()) a->play("PanicRun");
    isPanicRun = true;
    wc::Vec3 p;
    if (!playerPos(p)) return;
    wc::Vec3 d = lastHipsPos - p;
    d.y = 0;
    // Right above or below the player there is no away: keep the heading.
    if (glm::dot(d, d) < 1e-6f) return;
    // Runs away from the player, up to 65 degrees to either side, so a crowd fans out.
    d = glm::angleAxis(glm::radians(wc::Random::range(-65.f, 65.f)), wc::Vec3(0, 1, 0)) * glm::normalize(d);
    wc::Vec3 e = transform()->eulerAngles();
    // Yaw 0 faces +Z, hence x before z: a direction of (1,0,0) gives 90 degrees.
    e.y = glm::degrees(std::atan2(d.x, d.z));
    transform()->setEulerAngles(e);
}

void Character::updatePanicRun() {
    if (isDead || isInAction || isHolded || usesRagdoll()) {
        // Ends without onPanicRunEnd, whose cross-fade to Walk would cut into the animation of
        // whatever interrupted the run.
        isPanicRun = false;
        leftPanicTime = 0;
        return;
    }
    float dt = wc::Time::deltaTime();
    transform()->setPosition(transform()->position() + transform()->forward() * panicRunSpeed * dt);
    leftPanicTime -= dt;
    if (leftPanicTime <= 0) onPanicRunEnd();
}

void Character::onPanicRunEnd() {
    isPanicRun = false;
    leftPanicTime = 0;
    if (freezed) playRandomTime("Idle");
    else crossFadeSeconds("Walk", 0.3f);
}

// --- the attack on the player ---

void Character::hitPlayer() {
    if (isHittingPlayer) return;
    // isInAction also blocks or ends a panic run until tryPlayerKill clears it.
    isHittingPlayer = isInAction = true;
    if (wc::Animator* a = animator.get(); a && a->hasState(0, "HitPlayer")) {
        a->crossFadeInFixedTime("HitPlayer", 0.25f, 0);
        Player::ShakeCamera(1, 0.08f, 0.6f);
    }
    // The character may be destroyed during the 1.3 seconds, so the call goes through a reference
    // that is tested first.
    wc::Ref<Character> self(this);
    wc::Tweens::delayedCall(1.3f, [self] {
        if (Character* c = self.get()) c->tryPlayerKill();
    });
}

void Character::tryPlayerKill() {
    // Cleared before the tests, so an attack that fails them can be tried again.
    isInAction = isHittingPlayer = false;
    Player* p = Player::current();
    if (!p || isDead || usesRagdoll() || isDragByEagle || isGettingUp) return;
    p->kill();
    // Set directly because freeze would switch to Idle and cut the attack short. With
    // wasGameFinished set, a later onGameFinished does nothing here.
    freezed = true;
    wasGameFinished = true;
}

}  // namespace game
