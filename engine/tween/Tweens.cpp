/*
 * Creates tweens and controls them in bulk. Each factory builds a core of the fitting kind and
 * sends it through launch(), which returns the handle. The bulk calls pair a predicate (id, target
 * or everything) with a handle method and run both through each(), so they follow the same rules
 * as a call on a single handle. Shared settings such as the default ease live in the TweenManager
 * singleton.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/tween/detail/DelayCore.h"
#include "engine/tween/detail/OffsetTweener.h"
#include "engine/tween/detail/SequenceCore.h"
#include "engine/tween/detail/TweenManager.h"
#include "engine/tween/detail/ValueTweener.h"

namespace wc {

using detail::TweenCore;
using detail::TweenManager;

namespace {

Tween launch(std::shared_ptr<TweenCore> core, float duration, const Object* target) {
    return Tween(detail::launchTween(std::move(core), duration, target));
}

bool byId(const TweenCore& t, const std::string& id) { return t.matches(id); }

// Acts through a handle that shares the core, so handle and manager rules stay one.
int each(const std::function<bool(const TweenCore&)>& pred, const std::function<void(Tween&)>& fn) {
    // Matches are collected before any is touched, because killing or completing can run callbacks
    // that create or kill other tweens. The handles keep the cores alive meanwhile. A tween killed
    // by an earlier callback still counts in the result, though the call on it then does nothing.
    std::vector<Tween> hits;
    TweenManager::instance().forEach(pred, [&](TweenCore& c) { hits.emplace_back(c.shared_from_this()); });
    for (Tween& t : hits) fn(t);
    return int(hits.size());
}

}  // namespace

template <class T>
Tween Tweens::to(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, const T& end,
                 float duration, const Object* target) {
    // The empty handle returned here accepts further chained options and ignores them.
    if (!get || !set) {
        Log::error("Tweens::to: a getter and a setter are needed; no tween made");
        return {};
    }
    return launch(std::make_shared<detail::ValueTweener<T>>(std::move(get), std::move(set), end), duration, target);
}

template <class T>
Tween Tweens::value(const T& start, const T& end, float duration, std::type_identity_t<TweenSetter<T>> set,
                    const Object* target) {
    // The getter owns a copy of `start`, since it is read only at the first update, when the
    // caller's variable may be gone.
    return to<T>([start] { return start; }, std::move(set), end, duration, target);
}

// The template bodies live in this file, so other files can link only against the types
// instantiated here. A new value type needs its own line below.
#define WC_TWEEN_VALUE_TYPE(T)                                                                            \
    template Tween Tweens::to<T>(TweenGetter<T>, TweenSetter<T>, const T&, float, const Object*); \
    template Tween Tweens::value<T>(const T&, const T&, float, TweenSetter<T>, const Object*);
WC_TWEEN_VALUE_TYPE(float)
WC_TWEEN_VALUE_TYPE(int)
WC_TWEEN_VALUE_TYPE(Vec2)
WC_TWEEN_VALUE_TYPE(Vec3)
WC_TWEEN_VALUE_TYPE(Vec4)
WC_TWEEN_VALUE_TYPE(Quat)
WC_TWEEN_VALUE_TYPE(Color)
#undef WC_TWEEN_VALUE_TYPE

Tween Tweens::punch(TweenGetter<Vec3> get, TweenSetter<Vec3> set, const Vec3& punch, float duration, int vibrato,
                    float elasticity, const Object* target) {
    if (!get || !set) {
        Log::error("Tweens::punch: a getter and a setter are needed; no tween made");
        return {};
    }
    // The number of swings is derived from vibrato and duration here, at creation, and the
    // finished offsets are moved into the tweener.
    auto offsets = detail::OffsetTweener::punchOffsets(punch, detail::OffsetTweener::swingCount(vibrato, duration),
                                                       elasticity);
    return launch(std::make_shared<detail::OffsetTweener>(std::move(get), std::move(set), std::move(offsets)),
                  duration, target);
}

Tween Tweens::shake(TweenGetter<Vec3> get, TweenSetter<Vec3> set, float duration, const Vec3& strength, int vibrato,
                    float randomness, bool ignoreZAxis, bool fadeOut, const Object* target) {
    if (!get || !set) {
        Log::error("Tweens::shake: a getter and a setter are needed; no tween made");
        return {};
    }
    // As in punch, the offsets are worked out before launch from the duration given here.
    auto offsets = detail::OffsetTweener::shakeOffsets(
        strength, detail::OffsetTweener::swingCount(vibrato, duration), randomness, ignoreZAxis, fadeOut);
    return launch(std::make_shared<detail::OffsetTweener>(std::move(get), std::move(set), std::move(offsets)),
                  duration, target);
}

Tween Tweens::delayedCall(float seconds, TweenCallback action, bool ignoreTimeScale) {
    // The wait is the tween's duration, not its delay, so elapsed() counts up during it and
    // setDelay() adds to it.
    Tween t = launch(std::make_shared<detail::DelayCore>(), seconds, nullptr);
    t.core()->ease = Ease::Linear;
    t.core()->ignoreTimeScale = ignoreTimeScale;
    // The action occupies the onComplete slot: calling onComplete() on the returned handle
    // replaces it. Killing the call drops the action, unless `complete` is passed, which runs it
    // first.
    t.core()->onComplete = std::move(action);
    return t;
}

// Starts with length 0 and no target; the Sequence handle shares the launched core.
Sequence Tweens::sequence() { return Sequence(launch(std::make_shared<detail::SequenceCore>(), 0, nullptr).core()); }

int Tweens::kill(const std::string& id, bool complete) {
    return each([&](const TweenCore& t) { return byId(t, id); }, [&](Tween& t) { t.kill(complete); });
}
int Tweens::kill(const Object* target, bool complete) {
    return each([&](const TweenCore& t) { return t.matches(target); }, [&](Tween& t) { t.kill(complete); });
}
int Tweens::killAll(bool complete) {
    // Tweens started by completion callbacks during this call are not among the collected ones and
    // survive it.
    return each([](const TweenCore&) { return true; }, [&](Tween& t) { t.kill(complete); });
}
int Tweens::complete(const std::string& id, bool withCallbacks) {
    return each([&](const TweenCore& t) { return byId(t, id); }, [&](Tween& t) { t.complete(withCallbacks); });
}
int Tweens::complete(const Object* target, bool withCallbacks) {
    return each([&](const TweenCore& t) { return t.matches(target); }, [&](Tween& t) { t.complete(withCallbacks); });
}
int Tweens::completeAll(bool withCallbacks) {
    return each([](const TweenCore&) { return true; }, [&](Tween& t) { t.complete(withCallbacks); });
}
int Tweens::pause(const std::string& id) {
    return each([&](const TweenCore& t) { return byId(t, id); }, [](Tween& t) { t.pause(); });
}
int Tweens::pause(const Object* target) {
    return each([&](const TweenCore& t) { return t.matches(target); }, [](Tween& t) { t.pause(); });
}
int Tweens::pauseAll() {
    // Sets the flag on each tween found now; nothing global is stored, so tweens created later are
    // not held back.
    return each([](const TweenCore&) { return true; }, [](Tween& t) { t.pause(); });
}
int Tweens::play(const std::string& id) {
    return each([&](const TweenCore& t) { return byId(t, id); }, [](Tween& t) { t.play(); });
}
int Tweens::play(const Object* target) {
    return each([&](const TweenCore& t) { return t.matches(target); }, [](Tween& t) { t.play(); });
}
int Tweens::playAll() {
    // Also resumes tweens that were paused one by one before a pauseAll(), as no earlier state is
    // remembered.
    return each([](const TweenCore&) { return true; }, [](Tween& t) { t.play(); });
}
int Tweens::restart(const std::string& id, bool includeDelay) {
    // The result counts matches, including a tween whose target is gone and which restart()
    // therefore leaves alone.
    return each([&](const TweenCore& t) { return byId(t, id); }, [&](Tween& t) { t.restart(includeDelay); });
}
int Tweens::restart(const Object* target, bool includeDelay) {
    return each([&](const TweenCore& t) { return t.matches(target); }, [&](Tween& t) { t.restart(includeDelay); });
}
int Tweens::gotoTime(const std::string& id, float seconds, bool andPlay) {
    // Time is measured from the end of each tween's own delay: for delays of 0 and 2, 1 second
    // means core times 1 and 3.
    return each([&](const TweenCore& t) { return byId(t, id); }, [&](Tween& t) { t.gotoTime(seconds, andPlay); });
}
int Tweens::gotoTime(const Object* target, float seconds, bool andPlay) {
    return each([&](const TweenCore& t) { return t.matches(target); },
                [&](Tween& t) { t.gotoTime(seconds, andPlay); });
}

bool Tweens::isTweening(const std::string& id) {
    // Only the match count matters, so the visitor is empty. Paused tweens and those still in
    // their delay count as tweening; completed ones kept alive do not.
    return TweenManager::instance().forEach([&](const TweenCore& t) { return byId(t, id) && !t.complete(); },
                                            [](TweenCore&) {}) > 0;
}
bool Tweens::isTweening(const Object* target) {
    return TweenManager::instance().forEach([&](const TweenCore& t) { return t.matches(target) && !t.complete(); },
                                            [](TweenCore&) {}) > 0;
}
int Tweens::activeCount() { return TweenManager::instance().activeCount(); }

void Tweens::setCapacity(int tweens, int sequences) { TweenManager::instance().setCapacity(tweens, sequences); }
int Tweens::tweenCapacity() { return TweenManager::instance().tweenCapacity(); }
int Tweens::sequenceCapacity() { return TweenManager::instance().sequenceCapacity(); }

void Tweens::setDefaultEase(Ease e, float overshootOrAmplitude, float period) {
    auto& m = TweenManager::instance();
    // All three values are replaced together, so a call with only an ease also puts overshoot and
    // period back to their constants.
    m.defaultEase = e;
    m.defaultOvershoot = overshootOrAmplitude;
    m.defaultPeriod = period;
}
Ease Tweens::defaultEase() { return TweenManager::instance().defaultEase; }

}  // namespace wc
