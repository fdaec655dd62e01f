#pragma once
#include "game/characters/Character.h"

namespace game {

// The good character of a zone: never counted, takes no damage, ignores blasts and
// flying bodies, and its death fails the level.
class Hostage : public Character {
public:
    int numIdleAnims = 0;

    void onStart() override;
    void onContactEnter(const wc::Collision& collision) override {}
    void onExplode() override {}
    void kill() override;
    void recieveDamage(float damage) override {}
    using Character::recieveDamage;
    void freeze() override { freezed = true; }
    void unfreeze() override { freezed = false; }
};

}  // namespace game
