#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "game/util/CollisionTesselEvent.h"

namespace wc {
class Rigidbody;
}

namespace game {

// Sits on a ragdoll body's object and hands every contact it receives to its listeners,
// so a character hears the contacts of all its bodies.
class CharacterBodyHitHandler : public wc::Component {
public:
    CollisionTesselEvent collisionEnterEvent;

    static void AddBodyCollisionListener(wc::Rigidbody* body, std::function<void(const wc::Collision&)> handler);

    void onContactEnter(const wc::Collision& collision) override { collisionEnterEvent.invoke(collision); }
};

}  // namespace game
