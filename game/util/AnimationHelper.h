#pragma once
#include <functional>
#include <string>

namespace wc {
class Animator;
}

namespace game {

// Run-time animation events on an animator: a callback at a time or frame of a clip, or
// when a state is left. The callbacks live on an AnimationEventsHandler put on the
// animator's object on first use.
class AnimationHelper {
public:
    // False when the animator has no clip named `clipName`. The event is added to the
    // clip itself, so every animator playing it raises it; only this one's handler runs
    // the callback.
    static bool AddEventAtTime(wc::Animator* animator, const std::string& clipName, float time, std::function<void()> callback);
    // At `frame` / the clip's frame rate.
    static bool AddEventAtFrame(wc::Animator* animator, const std::string& clipName, int frame, std::function<void()> callback);
    // `layer` -1: leaving the state on any layer. False without an animator.
    static bool AddEventAtStateExit(wc::Animator* animator, const std::string& stateName, int layer, std::function<void()> callback);
    static bool AddEventAtStateExit(wc::Animator* animator, const std::string& stateName, std::function<void()> callback);
};

}  // namespace game
