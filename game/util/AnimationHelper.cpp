/*
 * Hooks callbacks into animation by two routes. Time and frame events look up a clip by name on
 * the animator's controller and insert an event into that clip, while state-exit events go
 * straight to the handler component. On the clip route the callback itself stays in the handler's
 * list, and the event carries only the handler's key and the callback's index.
 */
#include "game/util/AnimationHelper.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/util/AnimationEventsHandler.h"

namespace game {

namespace {
// Null for a missing animator, controller or clip; addEvent turns that null into false. The first
// clip of the name wins.
std::shared_ptr<wc::AnimationClip> clipNamed(wc::Animator* animator, const std::string& name) {
    auto controller = animator ? animator->controller.shared() : nullptr;
    if (!controller) return nullptr;
    for (auto& c : controller->clips())
        if (c && c->name == name) return c;
    return nullptr;
}

// Needs a non-null animator; callers check it first or hold a clip found through it.
AnimationEventsHandler* handlerOf(wc::Animator* animator) {
    auto* h = animator->getComponent<AnimationEventsHandler>();
    return h ? h : animator->gameObject()->addComponent<AnimationEventsHandler>();
}

bool addEvent(wc::Animator* animator, const std::shared_ptr<wc::AnimationClip>& clip, float time, std::function<void()> callback) {
    if (!clip) return false;
    AnimationEventsHandler* h = handlerOf(animator);
    h->callBacks.push_back(std::move(callback));
    wc::ClipEvent ev;
    // A time outside the clip is pulled to its nearest end: in a 2 second clip, 5 becomes 2 and -1
    // becomes 0.
    ev.time = std::clamp(time, 0.f, clip->length);
    ev.function = AnimationEventsHandler::kEventFunction;
    ev.stringParameter = AnimationEventsHandler::keyOf(animator);
    // The index of the callback just pushed, so removing or reordering entries in callBacks would
    // make existing events point at the wrong one.
    ev.intParameter = int(h->callBacks.size()) - 1;
    // Keeps the clip's events sorted by time; an event with an equal time goes after those already
    // there.
    auto at = std::upper_bound(clip->events.begin(), clip->events.end(), ev.time,
                               [](float t, const wc::ClipEvent& e) { return t < e.time; });
    clip->events.insert(at, std::move(ev));
    return true;
}
}  // namespace

bool AnimationHelper::AddEventAtTime(wc::Animator* animator, const std::string& clipName, float time, std::function<void()> callback) {
    return addEvent(animator, clipNamed(animator, clipName), time, std::move(callback));
}

bool AnimationHelper::AddEventAtFrame(wc::Animator* animator, const std::string& clipName, int frame, std::function<void()> callback) {
    auto clip = clipNamed(animator, clipName);
    if (!clip) return false;
    // Frame 15 at 30 frames per second becomes 0.5 seconds.
    return addEvent(animator, clip, float(frame) / clip->frameRate, std::move(callback));
}

bool AnimationHelper::AddEventAtStateExit(wc::Animator* animator, const std::string& stateName, int layer, std::function<void()> callback) {
    if (!animator || !animator->gameObject()) return false;
    handlerOf(animator)->addStateExit(stateName, layer, std::move(callback));
    return true;
}

bool AnimationHelper::AddEventAtStateExit(wc::Animator* animator, const std::string& stateName, std::function<void()> callback) {
    return AddEventAtStateExit(animator, stateName, -1, std::move(callback));
}

}  // namespace game
