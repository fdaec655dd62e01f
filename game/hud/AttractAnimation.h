#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace game {

// Pulses an interface element's scale to draw the eye to it until it is clicked: after
// a real-time delay, cycles of pulses (grow and shrink, in-out sine) and a rest.
class AttractAnimation : public wc::Component {
public:
    bool startAutomaticaly = true;
    bool resetOnClick = true;
    float startDelay = 2;
    int numRepeatsInCycle = 2;
    int numCycles = -1;  // -1: for ever
    float repeatsTimeInterval = 3;
    float animScaleFactor = 1.3f;
    float animSpeedCoef = 1;  // one growth or shrink lasts 0.5 / animSpeedCoef s

    bool isPlaying() const { return isPlaying_; }
    // Starts over with the delay, from any state.
    void startAnimation();
    // With `reset` the running pulse is completed, so the element is back at its scale.
    void stopAnimation(bool reset);

    void onStart() override;
    void onDestroy() override;

private:
    void startPulses();

    bool isPlaying_ = false;
    wc::Tween delay_;
    wc::Sequence pulses_;
};

}  // namespace game
