/*
 * Tweens an object's own scale to bring it in or take it out, with its active flag as the mark of
 * being shown; a delayed request calls the same method again with no delay once the time is up.
 */
#include "game/screens/ResultPops.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

void ResultPops::show(wc::GameObject* go, float delay, const wc::Object* owner) {
    if (!go || go->activeInHierarchy()) return;
    if (delay > 0) {
        wc::Ref<wc::GameObject> ref(go);
        wc::Tweens::delayedCall(delay, [ref, owner] {
            if (ref) show(ref.get(), 0, owner);
        }).setTarget(owner);
        return;
    }
    wc::Transform* t = go->transform();
    wc::Tweens::complete(t);
    const wc::Vec3 scale = t->localScale();
    go->setActive(true);
    t->setLocalScale(wc::Vec3(0.01f));
    wc::TransformTweens::scale(t, scale, kTime).setEase(wc::Ease::OutBack);
}

void ResultPops::hide(wc::GameObject* go, float delay, const wc::Object* owner) {
    if (!go) return;
    if (delay > 0) {
        wc::Ref<wc::GameObject> ref(go);
        wc::Tweens::delayedCall(delay, [ref, owner] {
            if (ref) hide(ref.get(), 0, owner);
        }).setTarget(owner);
        return;
    }
    wc::Transform* t = go->transform();
    // A pop-out that cuts into a pop-in first makes it jump to its end; otherwise the small scale
    // of that moment would be read below and later restored as the object's own.
    wc::Tweens::complete(t);
    const wc::Vec3 scale = t->localScale();
    wc::Ref<wc::GameObject> ref(go);
    wc::TransformTweens::scale(t, wc::Vec3(0.01f), kTime).setEase(wc::Ease::InBack).onComplete([ref, scale] {
        if (!ref) return;
        ref->transform()->setLocalScale(scale);
        ref->setActive(false);
    });
}

}  // namespace game
