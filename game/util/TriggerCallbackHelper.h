#pragma once
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace wc {
class Collider;
}

namespace game {

// Passes the trigger overlaps of the object it sits on to listeners owned by other
// objects. Attached through CollisionCallbacksHelper; the lists are not saved.
class TriggerCallbackHelper : public wc::Component {
public:
    using MyColliderEvent = wc::UIEvent<wc::Collider*>;

    MyColliderEvent triggerEnterEvent;
    MyColliderEvent triggerExitEvent;

    void onTriggerEnter(wc::Collider* other) override { triggerEnterEvent.invoke(other); }
    void onTriggerExit(wc::Collider* other) override { triggerExitEvent.invoke(other); }
};

}  // namespace game
