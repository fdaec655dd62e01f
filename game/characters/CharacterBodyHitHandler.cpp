/*
 * Gives each physics body's object a single relay component, added on first use, that passes the
 * contacts it receives to listeners.
 */
#include "game/characters/CharacterBodyHitHandler.h"

#include "engine/physics/Rigidbody.h"

namespace game {

void CharacterBodyHitHandler::AddBodyCollisionListener(wc::Rigidbody* body,
                                                       std::function<void(const wc::Collision&)> handler) {
    if (!body || !body->gameObject()) return;
    wc::GameObject* go = body->gameObject();
    auto* relay = go->getComponent<CharacterBodyHitHandler>();
    // Reusing the relay lets several handlers on one body share an event.
    if (!relay) relay = go->addComponent<CharacterBodyHitHandler>();
    relay->collisionEnterEvent.addListener(std::move(handler));
}

}  // namespace game
