#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace wc {
class Animator;
}

namespace game {

// Sits on an animator's object and runs callbacks registered at run time through
// AnimationHelper: clip events by index, and state exits seen by watching each layer.
class AnimationEventsHandler final : public wc::Component, public wc::AnimationEventHandler {
public:
    static constexpr const char* kEventFunction = "OnAnimEvent";

    std::vector<std::function<void()>> callBacks;

    // The clip event: runs callBacks[index] when the event was added for `animator`.
    void OnAnimEvent(wc::Animator* animator, int index);
    // Runs `callback` each time `state` is left on `layer` (-1: any layer).
    void addStateExit(const std::string& state, int layer, std::function<void()> callback);
    // The key an event carries to name its animator (events of a shared clip reach every
    // animator playing it).
    static std::string keyOf(const wc::Animator* animator);

    void onAnimationEvent(const wc::AnimationEvent& e) override;
    void onUpdate() override;

private:
    struct Exit {
        std::string state;
        int layer;
        std::function<void()> callback;
    };
    wc::Animator* animator() const;
    std::vector<Exit> exits_;
    std::vector<std::string> lastStates_;
};

}  // namespace game
