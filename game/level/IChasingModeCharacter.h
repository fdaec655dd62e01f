#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

class Character;

// An enemy of a chasing-level group (rider, truck, truck full of enemies). The names carry an
// "enemy" prefix because implementers derive from Character, whose `isDead` and `kill` are
// plain members. Implementers are components; see `component()`.
class IChasingModeCharacter {
public:
    virtual ~IChasingModeCharacter() = default;
    virtual bool enemyIsDead() const = 0;
    // Counts as beaten for its group; may be true while the enemy is not dead yet.
    virtual bool enemyKilled() const = 0;
    // The character that stands for it when animals pick targets.
    virtual Character* enemyCharacter() = 0;
    virtual void startAtPointFromPlayer(const wc::Vec3& pointFromPlayer) = 0;
    virtual void killEnemy() = 0;
    wc::Component* component() { return dynamic_cast<wc::Component*>(this); }
};

}  // namespace game
