#pragma once

namespace wc {

class Animator;

// Implemented by a component on an Animator's object that moves the object itself: while
// one is active and enabled the animator hands it each frame's root motion
// (Animator::deltaPosition) and does not move the object.
class RootMotionHandler {
public:
    virtual ~RootMotionHandler() = default;
    virtual void onAnimatorMove(Animator& animator) = 0;
};

}  // namespace wc
