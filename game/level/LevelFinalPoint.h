#pragma once
#include "engine/core/Component.h"

namespace wc {
class Animation;
}

namespace game {

// The closing act of a zone that frees no caged animal: the player walks to "EnterPoint",
// may jump onto "JumpPoint" while his view rests on "LookAtPoint", the animation below the
// point plays, and after `completeDelay` the point is complete, which completes its zone.
class LevelFinalPoint : public wc::Component {
public:
    bool activated = false;
    bool completed = false;
    float completeDelay = 1.4f;  // seconds of real time between arrival and completion
    float playerSpeed = 8;       // metres per second of the walk and the jump

    wc::Ref<wc::Animation> animation;
    wc::Ref<wc::Transform> enterPointTr, jumpPointTr, lookAtPointTr;

    void onCreate() override;
    // Starts the walk; once.
    virtual void activate();
    virtual void onGotToEndPoint();
    virtual void onCompleteTimer();
};

}  // namespace game
