/*
 * Turns a playhead time into a loop number and a position in that loop, has the subclass render
 * it, then fires the update and completion callbacks. The first goTo that reaches the end of the
 * delay runs startup and then resolveSpeed, since working out a duration from a speed needs the
 * start values. Callbacks may kill the tween, so active is checked again after them.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace wc::detail {

namespace {
// Frame deltas add up in floats: a playhead this close to the end has reached it.
constexpr double kEndSlack = 1e-6;
}  // namespace

bool TweenCore::targetAlive() const {
    if (!target) return true;
    return target->target && !target->target->isBeingDestroyed();
}

bool TweenCore::matches(const Object* o) const {
    if (!o) return false;
    const Handle* h = o->handle().get();
    return target.get() == h || idObject.get() == h;
}

double TweenCore::fullDuration() const {
    if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
    return double(delay) + double(duration) * double(std::max(loops, 1));
}

double TweenCore::spanInSequence() const { return double(delay) + double(duration) * double(std::max(loops, 1)); }

void TweenCore::resolveSpeed() {
    if (!speedBased) return;
    // Clearing the flag makes later calls do nothing, so a speed is converted once. A distance of
    // 10 at speed 5 gives 2 s.
    speedBased = false;
    duration = duration > 0 ? float(speedDistance() / double(duration)) : 0.f;
}

float TweenCore::easedFraction(double position, bool backward) const {
    float f = duration > 0 ? float(position / double(duration)) : 1.f;
    // Mirrored before easing, so the return half retraces the outward curve.
    if (backward) f = 1.f - f;
    return easeValue(ease, f, overshoot, period);
}

bool TweenCore::applyFrom(bool) {
    Log::warn("tween: 'from' applies only to value tweens; ignored");
    return false;
}

void TweenCore::goTo(double t, bool callbacks) {
    if (!active) return;
    if (t < 0) t = 0;
    // Before startup, duration may still be a speed, so the clamp waits until resolveSpeed has run
    // below.
    if (startedUp_ && t > fullDuration()) t = fullDuration();
    elapsed_ = t;
    if (t < delay) {
        completedLoops_ = 0;
        complete_ = false;
        if (startedUp_) renderStart();
        return;
    }
    if (!startedUp_) {
        startedUp_ = true;
        startup();
        resolveSpeed();
        if (t > fullDuration()) elapsed_ = t = fullDuration();
    }
    if (callbacks && !onStartFired_) {
        onStartFired_ = true;
        if (onStart) onStart();
        if (!active) return;
    }
    double u = t - delay, d = duration;
    // With duration 1 and 3 loops, u = 2.9999995 counts as finished and renders loop 2 at its end,
    // while u = 1 is loop 1 at position 0.
    bool finished = d <= 0 || (loops >= 0 && u >= d * loops - kEndSlack);
    int loop = 0;
    double pos = d;
    if (finished) {
        loop = std::max(loops, 1) - 1;
    } else {
        loop = int(std::floor(u / d));
        pos = u - loop * d;
    }
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    render(pos, loop, backward, callbacks);
    if (!active) return;
    if (callbacks && onUpdate) {
        onUpdate();
        if (!active) return;
    }
    int done = finished ? std::max(loops, 1) : loop;
    // One long step from loop 0 into loop 3 fires onStepComplete three times; a move back gives a
    // negative count and fires none.
    int crossed = done - completedLoops_;
    completedLoops_ = done;
    if (callbacks && onStepComplete)
        for (int i = 0; i < crossed && active; ++i) onStepComplete();
    if (!active) return;
    bool was = complete_;
    complete_ = finished;
    if (finished && !was && callbacks && onComplete) onComplete();
}

void TweenCore::finish(bool callbacks) {
    if (!active) return;
    // Startup must come first, or fullDuration could be worked out from a speed. A zero duration
    // already completes here.
    if (!startedUp_) goTo(delay, callbacks);
    if (!active || complete_) return;
    if (loops >= 0) {
        goTo(fullDuration(), callbacks);
        return;
    }
    // Endless: the end of the loop under way.
    double u = std::max(0.0, elapsed_ - delay);
    int loop = duration > 0 ? int(std::floor(u / duration)) : 0;
    render(duration, loop, loopType == LoopType::Yoyo && loop % 2 == 1, callbacks);
    if (!active) return;
    // With no delay, duration 2 and elapsed 5, loop is 2, so the playhead goes to 6 with 3 loops
    // completed.
    elapsed_ = delay + double(loop + 1) * duration;
    completedLoops_ = loop + 1;
    complete_ = true;
    if (callbacks && onUpdate) onUpdate();
    if (callbacks && active && onStepComplete) onStepComplete();
    if (callbacks && active && onComplete) onComplete();
}

}  // namespace wc::detail
