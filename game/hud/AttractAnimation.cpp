/*
 * Repeats a scale pulse on an element, with a delay before the first and rests in between.
 * startAnimation() schedules startPulses(), which builds the looping sequence; delay_ and pulses_
 * hold these two stages, and a restart or a stop with reset has to deal with both.
 */
#include "game/hud/AttractAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

void AttractAnimation::onStart() {
    if (startAutomaticaly) startAnimation();
    if (!resetOnClick) return;
    if (wc::Button* b = getComponent<wc::Button>()) {
        wc::Ref<AttractAnimation> self(this);
        b->onClick().addListener([self] {
            if (self) self->stopAnimation(true);
        });
    }
}

void AttractAnimation::onDestroy() {
    pulses_.kill();
    delay_.kill();
}

void AttractAnimation::startAnimation() {
    // The old pulse is completed, not just dropped, because startPulses() takes the scale it finds
    // as its base.
    pulses_.kill(true);
    delay_.kill();
    pulses_ = {};
    isPlaying_ = true;
    wc::Ref<AttractAnimation> self(this);
    delay_ = wc::Tweens::delayedCall(startDelay, [self] {
        if (self) self->startPulses();
    });
}

void AttractAnimation::startPulses() {
    delay_ = {};
    float coef = animSpeedCoef;
    if (coef <= 0) {
        wc::Log::warn("AttractAnimation on " + gameObject()->name() + ": animSpeedCoef must be above 0; using 1");
        coef = 1;
    }
    wc::Transform* t = transform();
    const wc::Vec3 s = t->localScale();
    // Each repeat is a growth and a shrink, hence twice the loops: by default 4 loops of 0.5 s
    // make 2 s of pulsing before the 3 s rest.
    wc::Tween pulse = wc::TransformTweens::scale(t, s * animScaleFactor, 0.5f / coef)
                          .setEase(wc::Ease::InOutSine)
                          .setLoops(2 * numRepeatsInCycle, wc::LoopType::Yoyo);
    pulses_ = wc::Tweens::sequence();
    pulses_.append(pulse).appendInterval(repeatsTimeInterval);
    pulses_.setLoops(numCycles, wc::LoopType::Restart);
    pulses_.setTarget(t);
}

void AttractAnimation::stopAnimation(bool reset) {
    if (reset) {
        pulses_.kill(true);
        delay_.kill();
    }
    pulses_ = {};
    delay_ = {};
    isPlaying_ = false;
}

}  // namespace game
