#pragma once
#include "engine/animation/AnimationEventHandler.h"
#include "engine/core/Component.h"

namespace game {

class Gorilla;
class GorillaInGroup;

// On the object with the gorilla model's animator: hands the clip's events to the called
// gorilla or to the group copy the model belongs to.
class GorillaAnimEventsHandler : public wc::Component, public wc::AnimationEventHandler {
public:
    wc::Ref<Gorilla> gorilla;
    wc::Ref<GorillaInGroup> gorillaInGroup;

    void onCreate() override;
    void onAnimationEvent(const wc::AnimationEvent& e) override;
};

}  // namespace game
