#pragma once
#include <string>

namespace wc {

class Animator;
class AnimationClip;

// One event of a clip as it passes, with where it came from.
struct AnimationEvent {
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    float time = 0;                       // within the clip, seconds
    const AnimationClip* clip = nullptr;  // valid during the call only
    Animator* animator = nullptr;         // null for a legacy Animation
    std::string state;                    // the animator state playing the clip
    int layer = 0;
};

// Implemented by components that receive the events of the clips animating their
// object; every active, enabled one on the animated object gets each event and picks
// the names it knows.
class AnimationEventHandler {
public:
    virtual ~AnimationEventHandler() = default;
    virtual void onAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace wc
