/*
 * Interpolates between two stored ends and writes the result through the setter. The ends come
 * from startup, which reads the current value as the start, or earlier from applyFrom, which makes
 * the current value the end and takes the start from endArg_.
 */
#pragma once
#include <functional>

#include "engine/tween/detail/TweenCore.h"
#include "engine/tween/detail/TweenValue.h"

namespace wc::detail {

// A tween of one value read and written through a getter and a setter.
template <class T> class ValueTweener final : public TweenCore {
public:
    using V = TweenValue<T>;
    ValueTweener(std::function<T()> get, std::function<void(const T&)> set, const T& end)
        : get_(std::move(get)), set_(std::move(set)), endArg_(end) {}

    bool applyFrom(bool relativeFrom) override {
        T now = get_();
        start_ = relativeFrom ? V::add(now, endArg_) : endArg_;
        end_ = now;
        fromApplied_ = true;
        // Written at once, so the start value shows even during a delay. With a value of 10 and
        // endArg_ 3, a relative `from` runs from 13 to 10.
        set_(start_);
        return true;
    }

    double speedDistance() const override {
        if (started() || fromApplied_) return V::distance(start_, end_);
        T now = get_();
        return V::distance(now, relative ? V::add(now, endArg_) : endArg_);
    }

protected:
    void startup() override {
        // The getter may now return the start value applyFrom wrote, so reading it again would
        // lose the true end.
        if (fromApplied_) return;
        start_ = get_();
        end_ = relative ? V::add(start_, endArg_) : endArg_;
    }

    void render(double position, int loop, bool backward, bool) override {
        float e = easedFraction(position, backward);
        if (loopType == LoopType::Incremental && loop > 0) {
            // From 0 to 5, loop 2 gets an offset of 10 and runs from 10 to 15.
            T offset = V::times(V::diff(start_, end_), float(loop));
            set_(V::lerp(V::add(start_, offset), V::add(end_, offset), e));
            return;
        }
        set_(V::lerp(start_, end_, e));
    }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T endArg_;
    T start_{};
    T end_{};
    bool fromApplied_ = false;
};

}  // namespace wc::detail
