#pragma once
#include <functional>
#include <string>
#include <type_traits>

#include "engine/math/Types.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace wc {

class Object;

template <class T> using TweenGetter = std::function<T()>;
template <class T> using TweenSetter = std::function<void(const T&)>;

// Creation and control of tweens. The manager updates every running tween once per
// frame in Phase::Tweens (installTween).
//
// Generic tweens read and write a value through a getter and a setter; value types are
// float, int, Vec2, Vec3, Vec4, Quat (interpolated the short way) and Color. Pass the
// object that owns the value as `target`: the setter is never called once that object
// is destroyed (the tween dies quietly), so the setter may touch only what the target
// owns. Without a target the caller keeps the captured state alive.
class Tweens {
public:
    // From the value read at the first update (after the delay) to `end`.
    // T is taken from `end`: Tweens::to(get, set, 1.f, 0.5f).
    template <class T>
    static Tween to(std::type_identity_t<TweenGetter<T>> get, std::type_identity_t<TweenSetter<T>> set, const T& end,
                    float duration, const Object* target = nullptr);
    // A plain value from `start` to `end`, handed to `set` at every update.
    template <class T>
    static Tween value(const T& start, const T& end, float duration, std::type_identity_t<TweenSetter<T>> set,
                       const Object* target = nullptr);
    // A vector that oscillates around its start value and comes back to it: `vibrato`
    // swings per second, decaying; `elasticity` (0..1) how far each swing goes back
    // past the start.
    static Tween punch(TweenGetter<Vec3> get, TweenSetter<Vec3> set, const Vec3& punch, float duration,
                       int vibrato = 10, float elasticity = 1, const Object* target = nullptr);
    // A vector shaken around its start value and back to it: `strength` per axis,
    // `vibrato` shakes per second, `randomness` (0..180 degrees) how far each shake's
    // direction may turn from the opposite of the previous one, `fadeOut` decays the
    // strength, `ignoreZAxis` leaves z alone.
    static Tween shake(TweenGetter<Vec3> get, TweenSetter<Vec3> set, float duration, const Vec3& strength,
                       int vibrato = 10, float randomness = 90, bool ignoreZAxis = false, bool fadeOut = true,
                       const Object* target = nullptr);
    // `action` after `seconds`; on real time unless `ignoreTimeScale` is false.
    static Tween delayedCall(float seconds, TweenCallback action, bool ignoreTimeScale = true);
    static Sequence sequence();

    // --- control; each returns how many tweens it reached. Tweens inside sequences are
    // reached only through their sequence. A target matches a tween's target or object id.
    static int kill(const std::string& id, bool complete = false);
    static int kill(const Object* target, bool complete = false);
    static int killAll(bool complete = false);
    static int complete(const std::string& id, bool withCallbacks = true);
    static int complete(const Object* target, bool withCallbacks = true);
    static int completeAll(bool withCallbacks = true);
    static int pause(const std::string& id);
    static int pause(const Object* target);
    static int pauseAll();
    static int play(const std::string& id);
    static int play(const Object* target);
    static int playAll();
    static int restart(const std::string& id, bool includeDelay = true);
    static int restart(const Object* target, bool includeDelay = true);
    static int gotoTime(const std::string& id, float seconds, bool andPlay = false);
    static int gotoTime(const Object* target, float seconds, bool andPlay = false);

    static bool isTweening(const std::string& id);
    static bool isTweening(const Object* target);
    // Active tweens, sequences and delayed calls outside sequences.
    static int activeCount();

    // Room for this many tweens and sequences; more still works, the lists grow.
    static void setCapacity(int tweens, int sequences);
    static int tweenCapacity();
    static int sequenceCapacity();
    // Ease of new tweens (sequences always start Linear); OutQuad until changed.
    static void setDefaultEase(Ease e, float overshootOrAmplitude = kDefaultOvershoot, float period = kDefaultPeriod);
    static Ease defaultEase();
};

}  // namespace wc
