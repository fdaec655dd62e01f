/*
 * Builds a transform tween from the component's fields and holds its handle, so that stop() and
 * onDestroy() can kill it. The fields are read only when play() runs; editing them later changes
 * nothing until the next play().
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"

namespace wc {

void TweenAnimation::registerType() {
    TypeRegistry::add<TweenAnimation>("TweenAnimation")
        .field("kind", &TweenAnimation::kind)
        .field("endValue", &TweenAnimation::endValue)
        .field("relative", &TweenAnimation::relative)
        .field("from", &TweenAnimation::from)
        .field("duration", &TweenAnimation::duration)
        .field("delay", &TweenAnimation::delay)
        .field("ease", &TweenAnimation::ease)
        .field("loops", &TweenAnimation::loops)
        .field("loopType", &TweenAnimation::loopType)
        .field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale)
        .field("autoPlay", &TweenAnimation::autoPlay)
        .field("id", &TweenAnimation::id);
}

void TweenAnimation::onStart() {
    if (autoPlay) play();
}

void TweenAnimation::play() {
    // Runs before the handle is overwritten; otherwise the old tween would keep driving the same
    // transform with nothing here able to stop it.
    stop();
    Transform* t = transform();
    if (!t) return;
    switch (kind) {
    case Kind::Move: tween_ = TransformTweens::move(t, endValue, duration, Space::World); break;
    case Kind::LocalMove: tween_ = TransformTweens::move(t, endValue, duration, Space::Local); break;
    // With FullEuler, going from 0 to 360 on one axis is a full turn, where the shortest way would
    // not move at all.
    case Kind::Rotate: tween_ = TransformTweens::rotate(t, endValue, duration, RotateMode::FullEuler, Space::World); break;
    case Kind::LocalRotate:
        tween_ = TransformTweens::rotate(t, endValue, duration, RotateMode::FullEuler, Space::Local);
        break;
    case Kind::Scale: tween_ = TransformTweens::scale(t, endValue, duration); break;
    }
    tween_.setDelay(delay).setEase(ease).setLoops(loops, loopType).setRelative(relative).setIgnoreTimeScale(
        ignoreTimeScale);
    if (!id.empty()) tween_.setId(id);
    // Comes last because it moves the target immediately. It takes `relative` again, since its own
    // parameter defaults to false.
    if (from) tween_.from(relative);
}

void TweenAnimation::stop() { tween_.kill(); }

void TweenAnimation::onDestroy() { stop(); }

void TweenAnimation::stopAllIn(GameObject* root) {
    if (!root) return;
    for (TweenAnimation* a : root->getComponentsInChildren<TweenAnimation>(true)) a->stop();
}

}  // namespace wc
