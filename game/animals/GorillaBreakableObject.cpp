/*
 * Breaks a scene object in stages: each ground hit in reach throws off a share of its fragments
 * until the hit counter is zero, which marks the zone goal as met. onCreate finds the child
 * objects and hides the broken state; OnGorillaHitGround later picks the objects in reach from the
 * shared set and passes the gorilla's position to recieveHit. init points the camera here, and the
 * last hit releases it only if init has run.
 */
#include "game/animals/GorillaBreakableObject.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/animals/Gorilla.h"
#include "game/player/Player.h"
#include "game/util/ArrayTools.h"

namespace game {

namespace {
wc::GameObject* child(wc::Transform* t, const char* name) {
    wc::Transform* c = t ? t->find(name) : nullptr;
    return c ? c->gameObject() : nullptr;
}

// Draws points in a cube and keeps one inside the unit ball, so directions do not crowd towards
// the cube's corners. Points very near zero are redrawn too, as dividing by their length would be
// unstable. After eight misses the result is straight up.
wc::Vec3 randomUnit() {
    for (int i = 0; i < 8; ++i) {
        // One draw a statement: the order of arguments differs between compilers.
        const float x = wc::Random::range(-1.f, 1.f);
        const float y = wc::Random::range(-1.f, 1.f);
        const float z = wc::Random::range(-1.f, 1.f);
        wc::Vec3 v(x, y, z);
        const float l2 = glm::dot(v, v);
        if (l2 > 1e-4f && l2 <= 1) return v / std::sqrt(l2);
    }
    return wc::Vec3(0, 1, 0);
}
}  // namespace

void GorillaBreakableObject::onCreate() {
    all_.insert(this);
    if (numHitsToDestroy <= 0) {
        // A goal that no hit could clear would hold its zone for ever.
        wc::Log::warn("GorillaBreakableObject " + gameObject()->name() + ": numHitsToDestroy " +
                      std::to_string(numHitsToDestroy) + " needs at least one hit; using 1");
        numHitsToDestroy = 1;
    }
    wc::Transform* t = transform();
    if (!lookAtPointObj) lookAtPointObj = child(t, "LookAtPoint");
    if (!activeState) activeState = child(t, "ActiveState");
    if (!brokenState) brokenState = child(t, "BrokenState");
    if (wc::GameObject* broken = brokenState.get()) {
        if (!fragmentsCont) fragmentsCont = child(broken->transform(), "Fragments");
        if (wc::GameObject* cont = fragmentsCont.get()) {
            // The container's direct children replace any list set beforehand. recieveHit uses the
            // list up by index, so its order decides which pieces fly first.
            fragments.clear();
            for (int i = 0; i < cont->transform()->childCount(); ++i)
                fragments.emplace_back(cont->transform()->child(i)->gameObject());
            ArrayTools::RandomSort(fragments);
        }
        broken->setActive(false);
    }
    // The dust child serves as a template: it stays hidden, and each hit plays a fresh copy of it.
    if (wc::GameObject* dust = child(t, "DustVFX")) {
        dustVFX = dust->getComponent<wc::ParticleSystem>();
        if (wc::ParticleSystem* ps = dustVFX.get()) {
            ps->stop(true);
            ps->clear(true);
        }
        dust->setActive(false);
    }
}

void GorillaBreakableObject::onDestroy() { all_.erase(this); }

void GorillaBreakableObject::OnGorillaHitGround(Gorilla* gorilla) {
    if (!gorilla) return;
    const wc::Vec3 g = gorilla->transform()->position();
    // Targets are collected as references before any is hit, so a hit that creates or destroys
    // objects cannot disturb the walk over the set, and a target gone by its turn is skipped.
    std::vector<wc::Ref<GorillaBreakableObject>> hit;
    for (GorillaBreakableObject* o : all_) {
        wc::Vec3 d = o->transform()->position() - g;
        d.y = 0;
        if (glm::length(d) < kHitReach) hit.emplace_back(o);
    }
    for (auto& o : hit)
        if (o) o->recieveHit(g);
}

void GorillaBreakableObject::init() {
    if (inited) return;
    inited = true;
    if (wc::GameObject* p = lookAtPointObj.get()) Player::SetFixLookAtPos(p->transform()->position(), 1);
}

void GorillaBreakableObject::throwOff(wc::GameObject* f, const wc::Vec3& hitPos) {
    wc::Rigidbody* b = f->getComponent<wc::Rigidbody>();
    if (!b) b = f->addComponent<wc::Rigidbody>();
    const wc::Vec3 spinAxis = randomUnit();
    b->setAngularVelocity(spinAxis * wc::Random::range(10.f, 1000.f));
    b->addExplosionForce(wc::Random::range(0.7f, 1.f) * 400, hitPos, 3, 1, wc::ForceMode::Acceleration);
    // The fragment may be destroyed before its tween ends, so the callback checks a reference.
    // Shrinking starts after 0.3 seconds and takes 2, so the piece is hidden about 2.3 seconds
    // after the hit.
    wc::Ref<wc::GameObject> ref(f);
    wc::TransformTweens::scale(f->transform(), 0.01f, 2)
        .setDelay(0.3f)
        .setEase(wc::Ease::Linear)
        .onComplete([ref] {
            if (ref) ref->setActive(false);
        });
}

void GorillaBreakableObject::recieveHit(const wc::Vec3& hitPos) {
    // Hits after the last one are ignored, which also keeps the division by numHitsToDestroy below
    // valid.
    if (numHitsToDestroy <= 0) return;
    // Sounds on the hit that finds three left, so an object that starts with fewer stays silent
    // here.
    if (numHitsToDestroy == 3) wc::Audio::playAt("RockDebris", hitPos, 1);
    if (!isInDestroyState) {
        isInDestroyState = true;
        if (activeState) activeState->setActive(false);
        if (brokenState) brokenState->setActive(true);
    }
    const float n = float(fragments.size());
    // curFragIdx keeps its fraction between hits. With 10 fragments and 3 hits, end is 3.33, then
    // 8.33, then 10, so pieces 0 to 2, 3 to 7 and 8 to 9 fly. The last hit takes the exact count,
    // so rounding leaves no piece behind.
    const float end = numHitsToDestroy == 1 ? n : curFragIdx + n / float(numHitsToDestroy);
    for (int i = int(std::floor(curFragIdx)); i < int(std::floor(end)) && i < int(fragments.size()); ++i)
        if (wc::GameObject* f = fragments[size_t(i)].get()) throwOff(f, hitPos);
    --numHitsToDestroy;
    curFragIdx = end;
    if (wc::ParticleSystem* dust = dustVFX.get()) {
        wc::GameObject* copy = wc::instantiate(*dust->gameObject(), dust->transform()->parent(), false);
        if (copy) {
            copy->setActive(true);
            if (auto* ps = copy->getComponent<wc::ParticleSystem>()) {
                ps->play(true);
                ps->stopAction = wc::ParticleStopAction::Destroy;
            }
        }
    }
    if (numHitsToDestroy == 0 && !destroied) {
        destroied = true;
        if (inited) Player::DisableFixLookAtPos();
    }
}

}  // namespace game
