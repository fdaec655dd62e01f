#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace wc::detail {

class SequenceCore;

// What every tween, sequence and delayed call shares: timing, loops, ease, ids, target,
// callbacks and the play state. The playhead `elapsed_` counts from creation, delay
// included; goTo moves it and renders the value there.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // --- settings ---
    float delay = 0;
    float duration = 0;  // one loop; a speed while `speedBased` and not yet started
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float period = kDefaultPeriod;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    bool speedBased = false;
    bool relative = false;
    bool isSequence = false;
    std::string id;
    std::shared_ptr<Handle> idObject;  // object id
    std::shared_ptr<Handle> target;    // set: the tween lives only as long as its target
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // --- state ---
    bool active = true;  // false once killed
    bool playing = true;
    SequenceCore* parent = nullptr;  // the sequence it was placed in (which owns it)

    bool hasTarget() const { return target != nullptr; }
    // False once the target is destroyed or being destroyed.
    bool targetAlive() const;
    bool matches(const Object* o) const;
    bool matches(const std::string& s) const { return !s.empty() && id == s; }

    bool started() const { return startedUp_; }
    bool complete() const { return complete_; }
    double elapsed() const { return elapsed_; }
    int completedLoops() const { return completedLoops_; }
    // Delay plus every loop; infinite for endless loops.
    double fullDuration() const;
    // The length a sequence reserves for it (endless loops count once).
    double spanInSequence() const;

    // Moves the playhead to `t` (delay included) and renders there; callbacks only when
    // `callbacks`. Reaching the end marks it complete.
    void goTo(double t, bool callbacks);
    // Jumps to the end (for endless loops: the end of the loop under way) and marks it complete.
    void finish(bool callbacks);
    // Applies `from`: only value tweens support it.
    virtual bool applyFrom(bool relativeFrom);
    // Distance from the current value to the end, for speed-based tweens.
    virtual double speedDistance() const { return 0; }
    // Turns the speed held in `duration` into a duration, from the value now.
    void resolveSpeed();

protected:
    // Captures start values at the first render (a speed-based duration is worked out right after).
    virtual void startup() {}
    // Renders loop `loop` at `position` seconds into it; `backward` for the return half of a yoyo.
    virtual void render(double position, int loop, bool backward, bool callbacks) = 0;
    // Eased fraction of a loop at `position`, mirrored for a backward loop.
    float easedFraction(double position, bool backward) const;
    // Called instead of render while the playhead is inside the delay of a started tween.
    void renderStart() { render(0, 0, false, false); }

private:
    double elapsed_ = 0;
    int completedLoops_ = 0;
    bool startedUp_ = false;
    bool onStartFired_ = false;
    bool complete_ = false;
};

}  // namespace wc::detail
