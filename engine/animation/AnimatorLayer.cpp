/*
 * Runs the state machine of one layer: it keeps a clock for the current state and one for the
 * state being faded to, and derives events, root motion and a blended pose from them. reset comes
 * first, as it supplies the definition that the state indices point into. step moves the clocks
 * and starts or completes fades, while pose only reads them.
 */
#include "engine/animation/AnimatorLayer.h"

#include <cmath>

#include "engine/animation/AnimatorParameters.h"
#include "engine/animation/ClipEvents.h"
#include "engine/animation/ClipOverrides.h"
#include "engine/animation/Pose.h"

namespace wc {

// Both pointers are kept, so what they point to must outlive their use here. `def` must not be
// null; `overrides` may be.
void AnimatorLayer::reset(const LayerDef* def, const ClipOverrides* overrides) {
    def_ = def;
    overrides_ = overrides;
    weight = def->weight;
    cur_ = {def->defaultState, 0};
    next_ = {};
    fadeElapsed_ = fadeDuration_ = 0;
}

std::shared_ptr<AnimationClip> AnimatorLayer::clipOf(int state) const {
    if (!def_ || state < 0 || state >= int(def_->states.size())) return nullptr;
    const auto& c = def_->states[state].clip;
    return overrides_ ? overrides_->resolve(c) : c;
}

// One second for a state without a clip keeps exit times and fractional fades meaningful there.
float AnimatorLayer::lengthOf(int state) const {
    auto c = clipOf(state);
    return c ? c->length : 1.f;
}

bool AnimatorLayer::loops(int state) const {
    if (!def_ || state < 0 || state >= int(def_->states.size())) return false;
    if (def_->states[state].loop) return *def_->states[state].loop;
    auto c = clipOf(state);
    return c && c->loop;
}

// The parameter is read on each step, so a change takes effect while the state plays. Speed 2 with
// a parameter of 0.5 gives 1.
float AnimatorLayer::speedOf(int state, const AnimatorParameters& params) const {
    if (!def_ || state < 0 || state >= int(def_->states.size())) return 0;
    const StateDef& s = def_->states[state];
    return s.speed * (s.speedParameter >= 0 ? params.value(s.speedParameter) : 1.f);
}

// Weight of the next state: 0.1 s into a 0.25 s fade gives 0.4.
float AnimatorLayer::fade() const {
    if (!inTransition()) return 0;
    return fadeDuration_ > 0 ? std::min(1.f, fadeElapsed_ / fadeDuration_) : 1.f;
}

void AnimatorLayer::play(int state, double time) {
    cur_ = {state, time};
    next_ = {};
    fadeElapsed_ = fadeDuration_ = 0;
}

void AnimatorLayer::crossFade(int state, float seconds, double offsetSeconds) {
    if (seconds <= 0) {
        play(state, offsetSeconds);
        return;
    }
    // At 0.6 of a fade from A to B, a fade to C starts from B; at 0.4 it starts from A and B is
    // dropped. This must run before `next_` is overwritten.
    if (inTransition() && fade() >= 0.5f) cur_ = next_;
    next_ = {state, offsetSeconds};
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
}

bool AnimatorLayer::exitReached(const TransitionDef& t, double t0, double t1) const {
    if (!t.exitTime) return true;
    double len = lengthOf(cur_.state);
    // With e = 0.8, a looping step from 1.7 to 1.9 passes (floor 1.1 > floor 0.9), but one from
    // 1.85 to 1.95 does not. So conditions must hold in the very step that crosses the point,
    // whereas a non-looping state stays ready once past it.
    double n0 = t0 / len, n1 = t1 / len, e = *t.exitTime;
    // A looping state below one full pass leaves at that point of every pass.
    if (loops(cur_.state) && e < 1) return std::floor(n1 - e) > std::floor(n0 - e);
    return n1 >= e;
}

void AnimatorLayer::start(const TransitionDef& t) {
    // The source length has to be read before crossFade can replace `cur_`. A fractional duration
    // of 0.25 on a 2 s state gives 0.5 s.
    float seconds = t.fixedDuration ? t.duration : t.duration * lengthOf(cur_.state);
    crossFade(t.to, seconds, double(t.offset) * lengthOf(t.to));
}

void AnimatorLayer::step(float dt, AnimatorParameters& params, ClipEvents& events, Animator* owner, int index, Vec3* root) {
    if (!def_ || cur_.state < 0) return;
    auto advance = [&](Play& p, Vec3& motion) {
        double t0 = p.time;
        p.time += double(dt) * speedOf(p.state, params);
        auto clip = clipOf(p.state);
        if (!clip) return t0;
        events.collect(clip, loops(p.state), t0, p.time, owner, def_->states[p.state].name, index);
        motion = clip->rootDelta(t0, p.time, loops(p.state));
        return t0;
    };
    Vec3 curMotion(0), nextMotion(0);
    double t0 = advance(cur_, curMotion);
    // Both states keep playing during a fade, and the return below means no transition is examined
    // until it ends.
    if (inTransition()) {
        advance(next_, nextMotion);
        fadeElapsed_ += std::abs(dt);
        if (root) *root += glm::mix(curMotion, nextMotion, fade());
        // The target keeps its running time, so it does not jump when it becomes current.
        if (fadeElapsed_ >= fadeDuration_) play(next_.state, next_.time);
        return;
    }
    if (root) *root += curMotion;
    for (const TransitionDef& t : def_->transitions) {
        if (t.from >= 0 && t.from != cur_.state) continue;
        // Otherwise an any-state transition whose condition stays true would keep restarting its
        // own target.
        if (t.from < 0 && t.to == cur_.state && !t.canTransitionToSelf) continue;
        if (!exitReached(t, t0, cur_.time)) continue;
        bool ok = true;
        for (auto& c : t.conditions) ok = ok && params.passes(c);
        if (!ok) continue;
        // Only the transition taken uses up its triggers; one rejected above leaves them set.
        params.consumeTriggers(t);
        start(t);
        return;
    }
}

void AnimatorLayer::pose(Pose& out, Pose& scratch, PoseBinding& binding, const PoseBinding::Resolver& resolve) const {
    out.reset(binding.slotCount());
    auto sampleInto = [&](Pose& p, const Play& play) {
        auto clip = clipOf(play.state);
        if (!clip) return;
        const auto& slots = binding.slotsOf(clip, resolve);
        p.sample(*clip, clip->localTime(play.time, loops(play.state)), slots);
    };
    sampleInto(out, cur_);
    if (!inTransition()) return;
    // `out` already holds the current state's pose, so `scratch` must be a different object.
    scratch.reset(binding.slotCount());
    sampleInto(scratch, next_);
    out.blend(scratch, fade(), binding);
}

}  // namespace wc
