/*
 * Runs a one-shot button from scene lookup to its burst. onCreate() fills in the child objects
 * that were not assigned and hooks the trigger of the button child. A touch then passes through
 * onBtnTriggerEnetr(), which filters by who touched it, into release(), where all the effects
 * start and burstFragments() comes last. init() sets the player's fixed look-at point and
 * release() gives it back after a short delay. The `released` flag is both the guard against a
 * second press and the answer given to the zone goal.
 */
#include "game/animals/EagleTriggerBtn.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/animals/Eagle.h"
#include "game/player/Player.h"
#include "game/services/VibrationController.h"
#include "game/util/CollisionCallbacksHelper.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
// The called eagle or a bee, on the object or a parent; group eagles carry neither.
bool pressesButton(const wc::GameObject* go) {
    // The walk starts at the touched object and climbs, so a collider on a child part counts for
    // the animal above it. A null object gives false.
    for (const wc::GameObject* g = go; g; g = g->parent()) {
        if (g->getComponent<Eagle>()) return true;
        for (auto& c : g->components())
            if (c->typeName() == "Bee") return true;
    }
    return false;
}
}  // namespace

void EagleTriggerBtn::onCreate() {
    // A reference that is already set wins; the lookup by name only fills an empty one. The same
    // holds for the other children below.
    if (!button) button.reset(GameObjectHelper::getChildByName(gameObject(), "Button"));
    if (wc::GameObject* b = button.get()) {
        // The callback sits on the child object and may be called when this component is gone, so
        // it holds a Ref and tests it before use.
        wc::Ref<EagleTriggerBtn> self(this);
        CollisionCallbacksHelper::AddOnTriggerEnterCallback(b, [self](wc::Collider* c) {
            if (self) self->onBtnTriggerEnetr(c);
        });
    }
    if (!initState) initState.reset(GameObjectHelper::getChildByName(gameObject(), "InitState"));
    if (!activatedState) activatedState.reset(GameObjectHelper::getChildByName(gameObject(), "ActivatedState"));
    if (wc::GameObject* a = activatedState.get()) {
        if (!fragmentsCont) fragmentsCont.reset(GameObjectHelper::getChildByName(a, "Fragments"));
        // The pressed look stays hidden until release() turns it on.
        a->setActive(false);
    }
    if (!lookAtPointObj) lookAtPointObj.reset(GameObjectHelper::getChildByName(gameObject(), "LookAtPoint"));
}

void EagleTriggerBtn::init() {
    if (inited) return;
    inited = true;
    if (wc::GameObject* p = lookAtPointObj.get()) Player::SetFixLookAtPos(p->transform()->position(), 1);
}

void EagleTriggerBtn::onBtnTriggerEnetr(wc::Collider* collider) {
    // Cheap tests come first: after the press, further touches end here without the walk up the
    // parents.
    if (released || !collider || !pressesButton(collider->gameObject())) return;
    release();
}

void EagleTriggerBtn::release() {
    if (released) return;
    // Set before any effect starts, so a repeated call, direct or through the trigger, changes
    // nothing.
    released = true;
    VibrationController::Light();
    wc::Vec3 soundAt = transform()->position();
    // With a main camera the sound plays 5 units in front of it, so its loudness does not depend
    // on how far away the button is. Without one it plays at the button.
    if (wc::Camera* cam = wc::Camera::main()) soundAt = cam->transform()->position() + cam->transform()->forward() * 5.f;
    wc::Audio::playAt("Bridge", soundAt, 1, {}, kSoundDelay);
    if (wc::GameObject* b = button.get()) {
        // A near-zero direction becomes zero instead of being normalized, which would divide by
        // zero. With the defaults (0, 0, 1) and 0.3, the button ends 0.3 further along local z.
        wc::Vec3 dir = glm::dot(releseMoveDir, releseMoveDir) > 1e-8f ? glm::normalize(releseMoveDir) : wc::Vec3(0);
        wc::TransformTweens::move(b->transform(), b->transform()->localPosition() + dir * releseInsetDist, kSinkTime,
                                  wc::Space::Local)
            .setEase(wc::Ease::OutBack);
    }
    if (wc::GameObject* o = objectToDisableOnClick.get()) o->setActive(false);
    if (wc::Animator* a = animatorToPlayOnClick.get())
        a->play(animationClipName.empty() ? a->firstClipName() : animationClipName);
    // Every material slot gets the same material, and a renderer that reports no slots still gets
    // a list of one.
    if (std::shared_ptr<wc::Material> m = releaseButtonMaterial.shared(); m && button)
        for (wc::Renderer* r : button->getComponentsInChildren<wc::Renderer>(true))
            r->setSharedMaterials(std::vector<std::shared_ptr<wc::Material>>(size_t(std::max(1, r->materialCount())), m));
    // The callback captures nothing of this object, so it can still run if the button is destroyed
    // within the half second.
    wc::Tweens::delayedCall(kCameraReleaseDelay, [] { Player::DisableFixLookAtPos(); });
    if (initState) initState->setActive(false);
    if (activatedState) {
        activatedState->setActive(true);
        burstFragments();
    }
}

void EagleTriggerBtn::burstFragments() {
    wc::GameObject* holder = fragmentsCont.get();
    if (!holder) return;
    // The pieces leave the activated object, so hiding or destroying it later does not take them
    // along.
    holder->transform()->detachToRoot();
    holder->setActive(true);
    GameObjectHelper::SetLayerRecursively(holder, wc::Layers::nameToLayer("ElephantBreakWall"));
    const wc::Vec3 from = holder->transform()->position();
    wc::Transform* t = holder->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        wc::GameObject* f = t->child(i)->gameObject();
        wc::Rigidbody* b = f->getComponent<wc::Rigidbody>();
        // Children without a body are neither pushed nor shrunk.
        if (!b) continue;
        // Acceleration mode leaves mass out, so light and heavy pieces fly alike.
        b->addExplosionForce(kFragmentsForce, from, kFragmentsRadius, 0, wc::ForceMode::Acceleration);
        wc::Ref<wc::GameObject> ref(f);
        // Random delays of up to 1 s spread the shrinking; with 2.8 s of shrink, the last piece is
        // gone about 3.8 s after the press.
        wc::TransformTweens::scale(f->transform(), 0.05f, kFragmentShrinkTime)
            .setDelay(wc::Random::range(0.f, 1.f))
            .setEase(wc::Ease::Linear)
            .onComplete([ref] {
                if (ref) wc::Engine::destroy(ref.get());
            });
    }
}

}  // namespace game
