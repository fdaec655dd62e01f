/*
 * Steps the top-level tweens by the frame delta and kills those that complete with autoKill on. A
 * tween enters the list through add and leaves it in compact once it is killed or has a parent
 * sequence, which drives it instead. depth_ counts the passes under way, and compact erases
 * nothing until it is 0, so a kill inside a callback does not shift the entries of a running loop.
 */
#include "engine/tween/detail/TweenManager.h"

#include <algorithm>

#include "engine/tween/detail/SequenceCore.h"

namespace wc::detail {

TweenManager& TweenManager::instance() {
    static TweenManager m;
    return m;
}

void killTween(TweenCore& t, bool callbacks) {
    if (!t.active) return;
    // Cleared before the callback, so an onKill that kills the same tween again returns at once.
    t.active = false;
    if (t.isSequence) static_cast<SequenceCore&>(t).killNested();
    if (callbacks && t.onKill && t.targetAlive()) t.onKill();
}

void completeTween(TweenCore& t, bool callbacks) {
    if (!t.active) return;
    if (!t.targetAlive()) {
        killTween(t, false);
        return;
    }
    t.finish(callbacks);
    if (t.active && t.complete() && t.autoKill) killTween(t, callbacks);
}

std::shared_ptr<TweenCore> launchTween(std::shared_ptr<TweenCore> t, float duration, const Object* target) {
    TweenManager& m = TweenManager::instance();
    t->duration = std::max(0.f, duration);
    if (!t->isSequence) {
        t->ease = m.defaultEase;
        t->overshoot = m.defaultOvershoot;
        t->period = m.defaultPeriod;
    }
    if (target) t->target = target->handle();
    m.add(t);
    return t;
}

void TweenManager::add(const std::shared_ptr<TweenCore>& t) { list_.push_back(t); }

void TweenManager::update(float gameDelta, float realDelta) {
    ++depth_;
    // Tweens made by callbacks during this pass wait for the next frame.
    size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        // The copy keeps the tween alive through its callbacks, and stays valid if they add tweens
        // and the list reallocates.
        std::shared_ptr<TweenCore> t = list_[i];
        // A complete tween with autoKill off stays in the list but is not advanced until something
        // moves it back.
        if (!t->active || t->parent || !t->playing || t->complete()) continue;
        if (!t->targetAlive()) {
            killTween(*t, false);
            continue;
        }
        float dt = t->ignoreTimeScale ? realDelta : gameDelta;
        if (dt <= 0) continue;
        t->goTo(t->elapsed() + double(dt), true);
        if (t->active && t->complete() && t->autoKill) killTween(*t, true);
    }
    --depth_;
    compact();
}

int TweenManager::forEach(const std::function<bool(const TweenCore&)>& pred,
                          const std::function<void(TweenCore&)>& fn) {
    ++depth_;
    int count = 0;
    size_t n = list_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenCore> t = list_[i];
        if (!t->active || t->parent || !pred(*t)) continue;
        ++count;
        fn(*t);
    }
    --depth_;
    compact();
    return count;
}

int TweenManager::activeCount() const {
    return int(std::count_if(list_.begin(), list_.end(), [](auto& t) { return t->active && !t->parent; }));
}

void TweenManager::compact() {
    if (depth_ > 0) return;
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](auto& t) { return !t->active || t->parent; }),
                list_.end());
}

void TweenManager::reset() {
    std::vector<std::shared_ptr<TweenCore>> old;
    old.swap(list_);
    // Others may still share these tweens, so each is marked killed and not just dropped from the
    // list.
    for (auto& t : old) killTween(*t, false);
    defaultEase = Ease::OutQuad;
    defaultOvershoot = kDefaultOvershoot;
    defaultPeriod = kDefaultPeriod;
    setCapacity(200, 50);
}

void TweenManager::setCapacity(int tweens, int sequences) {
    tweenCapacity_ = std::max(0, tweens);
    sequenceCapacity_ = std::max(0, sequences);
    // The capacity is a reservation, not a limit: the list can grow past it, and a smaller value
    // does not shrink it.
    list_.reserve(size_t(tweenCapacity_ + sequenceCapacity_));
}

}  // namespace wc::detail
