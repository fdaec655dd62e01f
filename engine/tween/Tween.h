#pragma once
#include <memory>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace wc {

class Object;
namespace detail {
class TweenCore;
}

// A handle to a running tween, sequence or delayed call. Copies share the tween. A
// handle stays safe to use after the tween has ended or been killed: it then reads as
// inactive and every call on it does nothing.
//
// Options are meant to be set in one chain right after creation, before the first
// update; `from` applies at once. Tweens run on game time unless set independent of
// the time scale; delayed calls run on real time by default.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // Not killed (a completed tween that is not auto-killed stays active).
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    bool isPlaying() const;
    bool isComplete() const;
    // Inside a sequence: controlled through that sequence only.
    bool isNested() const;
    // One loop, without the delay; speed-based tweens know it once started.
    float duration() const;
    // Delay plus every loop; -1 for endless loops.
    float fullDuration() const;
    // Seconds played since the delay ended, across loops.
    float elapsed() const;
    int completedLoops() const;
    const std::string& id() const;

    // --- options ---
    Tween& setDelay(float seconds);
    // `overshootOrAmplitude` is the back curves' overshoot, the elastic curves' amplitude.
    Tween& setEase(Ease e, float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);
    // `loops` -1 loops for ever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& setRelative(bool on = true);
    // Plays from the given value to the current one: the target jumps there now. With
    // `relative` the given value is an offset from the current one.
    Tween& from(bool relative = false);
    // The duration given at creation is a speed, in units (degrees for rotations) per second.
    Tween& setSpeedBased(bool on = true);
    Tween& setIgnoreTimeScale(bool on = true);
    Tween& setId(const std::string& id);
    // An object as id: found by Tweens::kill(target) and the like, as the target is.
    Tween& setId(const Object* idObject);
    // The object the tween works on. Once it is destroyed the tween dies quietly, with no
    // callback. Shortcut tweens set it themselves.
    Tween& setTarget(const Object* target);
    // On by default: the tween is killed when it completes.
    Tween& setAutoKill(bool on);

    // --- callbacks ---
    Tween& onStart(TweenCallback fn);         // once, when the delay has passed
    Tween& onUpdate(TweenCallback fn);        // every update that changes the value
    Tween& onStepComplete(TweenCallback fn);  // at the end of every loop
    Tween& onComplete(TweenCallback fn);      // when the last loop ends
    Tween& onKill(TweenCallback fn);          // when killed, except by its target's death

    // --- control ---
    // With `complete`, it first jumps to its end with its callbacks.
    void kill(bool complete = false);
    // Jumps to the end: a yoyo with an even loop count ends at its start value, endless
    // loops end at the end of the current loop. Then killed unless auto-kill is off.
    void complete(bool withCallbacks = true);
    void pause();
    void play();
    void togglePause();
    // Back to its beginning and plays; start values already taken are kept.
    void restart(bool includeDelay = true);
    // Jumps to `seconds` after the delay (across loops) without callbacks; pauses unless `andPlay`.
    void gotoTime(float seconds, bool andPlay = false);

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }
    bool operator==(const Tween& o) const { return core_ == o.core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace wc
