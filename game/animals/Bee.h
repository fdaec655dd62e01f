#pragma once
#include <set>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/player/CalledAnimal.h"

namespace wc {
class Animator;
class Rigidbody;
}  // namespace wc

namespace game {

class Character;

// One bee of the bee gun: a plain physics projectile pushed once at launch. It stings the
// first character it touches and goes. A bee is a called animal of type Special, so
// whatever reacts to called animals (animal triggers, eagle buttons, pickups) sees it.
class Bee : public CalledAnimal {
public:
    static const std::set<Bee*>& AllBees() { return all_; }
    Bee() { animalType = AnimalType::Special; }

    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::Rigidbody> body;
    float launchSpeedMul = 1;
    float lifetime = 4;
    float damage = 0;
    float damageHead = 0;
    int stingsMul = 1;
    bool launched = false;
    bool hittedChar = false;
    // Where the bee was when it hit: its sting lands on the mark nearest to it.
    wc::Vec3 hitPos{0, 0, 0};

    void launchAtPos(const wc::Vec3& pos) override;
    void stingCharacter(Character* character, bool isHeadSting);

    void onCreate() override;
    void onUpdate() override;
    void onContactEnter(const wc::Collision& collision) override;
    void onDestroy() override;

private:
    static inline std::set<Bee*> all_;
};

}  // namespace game
