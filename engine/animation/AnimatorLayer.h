#pragma once
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/PoseBinding.h"
#include "engine/math/Types.h"

namespace wc {

class Animator;
class AnimatorParameters;
class ClipEvents;
class ClipOverrides;
class Pose;

// One layer of an animator at run time: the current state, the state it fades to, the
// running times of both (seconds, not wrapped) and the fade.
class AnimatorLayer {
public:
    void reset(const LayerDef* def, const ClipOverrides* overrides);
    const LayerDef& def() const { return *def_; }

    float weight = 1;

    // Switches at once to `state`, `time` seconds in.
    void play(int state, double time);
    // Fades from the current pose to `state` over `seconds`; a fade already past its
    // middle counts as arrived first.
    void crossFade(int state, float seconds, double offsetSeconds);
    // Advances by `dt` (the animator's speed applied), gathers passed events, adds layer
    // motion of the root to `root` when given, and takes the first transition whose
    // conditions hold.
    void step(float dt, AnimatorParameters& params, ClipEvents& events, Animator* owner, int index, Vec3* root);
    // This layer's pose over the bound slots.
    void pose(Pose& out, Pose& scratch, PoseBinding& binding, const PoseBinding::Resolver& resolve) const;

    int current() const { return cur_.state; }
    int next() const { return next_.state; }
    bool inTransition() const { return next_.state >= 0; }
    double time(bool ofNext) const { return ofNext ? next_.time : cur_.time; }
    float fade() const;
    std::shared_ptr<AnimationClip> clipOf(int state) const;
    float lengthOf(int state) const;
    bool loops(int state) const;
    float speedOf(int state, const AnimatorParameters& params) const;

private:
    struct Play {
        int state = -1;
        double time = 0;
    };
    bool exitReached(const TransitionDef& t, double t0, double t1) const;
    void start(const TransitionDef& t);

    const LayerDef* def_ = nullptr;
    const ClipOverrides* overrides_ = nullptr;
    Play cur_, next_;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
};

}  // namespace wc
