/*
 * Reacts to contacts: touching ground removes the component, and touching a living character kills
 * that character first.
 */
#include "game/characters/FallObjectKillEnemy.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/characters/Character.h"

namespace game {

void FallObjectKillEnemy::onContactEnter(const wc::Collision& collision) {
    wc::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->layer() != wc::Layers::nameToLayer("Ground")) {
        wc::GameObject* touched = collision.collider ? collision.collider->gameObject() : other;
        Character* c = touched->getComponentInParent<Character>();
        // Leaving here keeps the component, so after bumping a dead body or a plain object it can
        // still kill.
        if (!c || c->isDead) return;
        c->kill();
    }
    gameObject()->removeComponent(this);
}

}  // namespace game
