#pragma once
#include "game/characters/Character.h"

namespace game {

// A bad character on foot: walks toward the player; the base of every enemy kind.
class Enemy : public Character {
public:
    void onStart() override;
    void onUpdate() override;
    void onSkunkToxicate(SkunkIslandCageAnimal* skunk, float damage, float toxicateRunTime) override;
    virtual void updateMove();
};

}  // namespace game
