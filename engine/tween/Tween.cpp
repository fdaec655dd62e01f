/*
 * Implements the tween handle. Queries and option setters work directly on the shared core, so a
 * change made through one handle shows in its copies, and an empty handle reads as neutral values.
 * Control calls first pass through controllable(), which turns away empty, killed and nested
 * cores. Ending a tween is left to detail::completeTween and detail::killTween, while restart and
 * gotoTime move the core with goTo and then set its playing flag.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/detail/TweenManager.h"

namespace wc {

using detail::TweenCore;

namespace {
// id() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoId;

// Controls by handle reach top-level tweens only; nested ones follow their sequence.
TweenCore* controllable(const std::shared_ptr<TweenCore>& c) {
    // Tested before the parent, so that calls on an ended tween stay silent and only a live nested
    // one logs the warning.
    if (!c || !c->active) return nullptr;
    if (c->parent) {
        Log::warn("tween: a tween inside a sequence is controlled through its sequence");
        return nullptr;
    }
    return c.get();
}
}  // namespace

bool Tween::isActive() const { return core_ && core_->active; }
// A completed tween kept by setAutoKill(false) is still active, hence the extra test for
// completion.
bool Tween::isPlaying() const { return isActive() && core_->playing && !core_->complete(); }
bool Tween::isComplete() const { return core_ && core_->complete(); }
bool Tween::isNested() const { return core_ && core_->parent; }
float Tween::duration() const { return core_ ? core_->duration : 0.f; }
float Tween::fullDuration() const {
    if (!core_) return 0;
    double d = core_->fullDuration();
    // Infinity is translated before the cast to float: endless loops read as -1, not as a huge
    // length.
    return d == std::numeric_limits<double>::infinity() ? -1.f : float(d);
}
float Tween::elapsed() const { return core_ ? float(std::max(0.0, core_->elapsed() - core_->delay)) : 0.f; }
int Tween::completedLoops() const { return core_ ? core_->completedLoops() : 0; }
const std::string& Tween::id() const { return core_ ? core_->id : kNoId; }

Tween& Tween::setDelay(float seconds) {
    if (core_) core_->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::setEase(Ease e, float overshootOrAmplitude, float period) {
    if (core_) {
        core_->ease = e;
        core_->overshoot = overshootOrAmplitude;
        core_->period = period;
    }
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count means endless and 0 becomes one loop: -5 is stored as -1, 0 as 1, 3
        // as 3.
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::setRelative(bool on) {
    if (core_) core_->relative = on;
    return *this;
}
Tween& Tween::from(bool relative) {
    if (!core_ || !core_->active) return *this;
    if (core_->started()) {
        Log::warn("tween: 'from' after the tween started is ignored");
        return *this;
    }
    // Writes to the target at once, so the target must still exist; otherwise the call does
    // nothing.
    if (core_->targetAlive()) core_->applyFrom(relative);
    return *this;
}
Tween& Tween::setSpeedBased(bool on) {
    if (!core_) return *this;
    if (core_->isSequence) {
        Log::warn("tween: a sequence cannot be speed-based; ignored");
        return *this;
    }
    core_->speedBased = on;
    return *this;
}
Tween& Tween::setIgnoreTimeScale(bool on) {
    if (core_) core_->ignoreTimeScale = on;
    return *this;
}
Tween& Tween::setId(const std::string& id) {
    if (core_) core_->id = id;
    return *this;
}
Tween& Tween::setId(const Object* idObject) {
    if (core_) core_->idObject = idObject ? idObject->handle() : nullptr;
    return *this;
}
Tween& Tween::setTarget(const Object* target) {
    if (core_) core_->target = target ? target->handle() : nullptr;
    return *this;
}
Tween& Tween::setAutoKill(bool on) {
    if (core_) core_->autoKill = on;
    return *this;
}
Tween& Tween::onStart(TweenCallback fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(TweenCallback fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onStepComplete(TweenCallback fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(TweenCallback fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::onKill(TweenCallback fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::kill(bool complete) {
    TweenCore* c = controllable(core_);
    if (!c) return;
    if (complete) detail::completeTween(*c, true);
    // The target is checked after completeTween, because callbacks run there can destroy it.
    detail::killTween(*c, c->targetAlive());
}
void Tween::complete(bool withCallbacks) {
    if (TweenCore* c = controllable(core_)) detail::completeTween(*c, withCallbacks);
}
void Tween::pause() {
    if (TweenCore* c = controllable(core_)) c->playing = false;
}
void Tween::play() {
    if (TweenCore* c = controllable(core_)) c->playing = true;
}
void Tween::togglePause() {
    if (TweenCore* c = controllable(core_)) c->playing = !c->playing;
}
void Tween::restart(bool includeDelay) {
    TweenCore* c = controllable(core_);
    if (!c || !c->targetAlive()) return;
    // Core time 0 is the start of the delay, so skipping a delay of 2 means jumping to 2.
    c->goTo(includeDelay ? 0.0 : double(c->delay), false);
    c->playing = true;
}
void Tween::gotoTime(float seconds, bool andPlay) {
    TweenCore* c = controllable(core_);
    if (!c || !c->targetAlive()) return;
    // Negative seconds land on the end of the delay; with a delay of 1, 0.5 seconds become core
    // time 1.5.
    c->goTo(double(c->delay) + double(std::max(0.f, seconds)), false);
    c->playing = andPlay;
}

}  // namespace wc
