/*
 * Turns a span of running time into the clip events passed in it, queues them, and later calls the
 * target's handlers. Several collect calls can add to the one queue; dispatch empties it in the
 * order they were added, even when there is no target.
 */
#include "engine/animation/ClipEvents.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace wc {

namespace {
// A huge step (a long manual advance) fires each event a bounded number of times.
constexpr int kMaxPasses = 64;
}  // namespace

void ClipEvents::collect(const std::shared_ptr<AnimationClip>& clip, bool looping, double t0, double t1, Animator* animator,
                         const std::string& state, int layer) {
    if (!clip || clip->events.empty() || t1 <= t0) return;
    const double len = clip->length;
    auto add = [&](const ClipEvent& e) {
        AnimationEvent ev{e.function, e.stringParameter, e.floatParameter, e.intParameter, e.time, clip.get(),
                          animator, state, layer};
        // The shared clip is kept beside the event because the event itself gets only a raw clip
        // pointer.
        pending_.push_back({clip, std::move(ev)});
    };
    if (!looping) {
        for (auto& e : clip->events) {
            bool atEnd = e.time >= len;
            // An end event fires on the step that reaches the end and not again: with length 2,
            // the step 1.9 to 2.0 fires it, and the next step starts at t0 = 2.0.
            if (atEnd ? (t0 < len && t1 >= len) : (t0 <= e.time && e.time < t1)) add(e);
        }
        return;
    }
    double first = std::floor(t0 / len), last = std::floor(t1 / len);
    // Keeps the latest passes: first 0 and last 99 become 36 to 99.
    if (last - first >= kMaxPasses) first = last - kMaxPasses + 1;
    for (double k = first; k <= last; ++k)
        for (auto& e : clip->events) {
            double at = k * len + e.time;
            if (t0 <= at && at < t1) add(e);
        }
}

void ClipEvents::dispatch(GameObject* target) {
    std::vector<Pending> events;
    // Swapped out first, so events collected during a handler wait for the next dispatch instead
    // of changing the list being walked.
    events.swap(pending_);
    if (!target) return;
    Ref<GameObject> alive(target);
    for (auto& p : events) {
        if (!alive || alive->isBeingDestroyed()) return;
        std::vector<Ref<Component>> handlers;
        for (auto& c : alive->components())
            if (dynamic_cast<AnimationEventHandler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
        if (handlers.empty()) Log::debug("animation event \"" + p.event.function + "\" on " + alive->name() + ": no handler");
        // Checked again, since an earlier handler may have disabled or destroyed this one.
        for (auto& h : handlers)
            if (h && h->isActiveAndEnabled()) dynamic_cast<AnimationEventHandler*>(h.get())->onAnimationEvent(p.event);
    }
}

}  // namespace wc
