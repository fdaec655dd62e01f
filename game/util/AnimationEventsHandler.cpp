/*
 * Runs stored callbacks for one animator by two paths. Clip events arrive in onAnimationEvent,
 * which checks the function name and the animator's key before OnAnimEvent calls the entry at the
 * event's index. State exits are found by polling: onUpdate compares each layer's state with the
 * one seen at the last update, so a state entered and left between two updates goes unseen.
 */
#include "game/util/AnimationEventsHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

std::string AnimationEventsHandler::keyOf(const wc::Animator* animator) {
    return animator ? std::to_string(animator->instanceId()) : std::string();
}

wc::Animator* AnimationEventsHandler::animator() const { return getComponent<wc::Animator>(); }

void AnimationEventsHandler::OnAnimEvent(wc::Animator* a, int index) {
    if (!a || a != animator()) return;
    if (index < 0 || index >= int(callBacks.size()) || !callBacks[size_t(index)]) return;
    // Copied: the callback may register more and grow the list.
    auto cb = callBacks[size_t(index)];
    cb();
}

void AnimationEventsHandler::onAnimationEvent(const wc::AnimationEvent& e) {
    if (e.function != kEventFunction || e.stringParameter != keyOf(e.animator)) return;
    OnAnimEvent(e.animator, e.intParameter);
}

void AnimationEventsHandler::addStateExit(const std::string& state, int layer, std::function<void()> callback) {
    exits_.push_back({state, layer, std::move(callback)});
}

void AnimationEventsHandler::onUpdate() {
    wc::Animator* a = animator();
    if (!a || exits_.empty()) return;
    // A callback may destroy this component; the check after each call returns before any member
    // is touched again.
    wc::Ref<wc::Component> self(this);
    int n = a->layerCount();
    lastStates_.resize(size_t(n));
    for (int l = 0; l < n; ++l) {
        std::string now = a->currentState(l).name;
        std::string left = lastStates_[size_t(l)];
        if (now == left) continue;
        lastStates_[size_t(l)] = now;
        // An empty name means the layer has not been seen yet, so its first update only records
        // the state.
        if (left.empty()) continue;
        // Copied so that a callback can call addStateExit without upsetting the loop.
        auto exits = exits_;
        for (auto& x : exits)
            if (x.state == left && (x.layer < 0 || x.layer == l) && x.callback) {
                x.callback();
                if (!self) return;
            }
    }
}

}  // namespace game
