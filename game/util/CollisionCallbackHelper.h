#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Collision.h"
#include "engine/ui/UIEvent.h"

namespace game {

// Passes the contacts of the object it sits on to listeners owned by other objects.
// Attached through CollisionCallbacksHelper; the lists are not saved with templates.
class CollisionCallbackHelper : public wc::Component {
public:
    using MyCollisionEvent = wc::UIEvent<const wc::Collision&>;

    MyCollisionEvent collisionEnterEvent;
    MyCollisionEvent collisionExitEvent;

    void onContactEnter(const wc::Collision& c) override { collisionEnterEvent.invoke(c); }
    void onContactExit(const wc::Collision& c) override { collisionExitEvent.invoke(c); }
};

}  // namespace game
