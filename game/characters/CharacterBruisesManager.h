#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

class Character;

// Shows the bruise objects (its direct children) as the character's damage grows.
class CharacterBruisesManager : public wc::Component {
public:
    float bruisesProbability = 50;
    float bruise1DamagePerc = 30;
    float bruise2DamagePerc = 60;

    wc::Ref<Character> character;
    float prevCharDamage = 0;
    std::vector<wc::Ref<wc::GameObject>> bruisesObjs;
    bool activated = false;

    // Once: one more random bruise (it may already show), at the first injured get-up.
    void activate();

    void onCreate() override;
    void onLateUpdate() override;
};

}  // namespace game
