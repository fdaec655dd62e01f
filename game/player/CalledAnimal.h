#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/settings/AnimalType.h"

namespace game {

// The main component of a called (solo) animal: what the player's call needs of every
// kind. The gorilla, elephant and eagle derive from it and act in their own hooks; a
// template without one is called as a plain stand-in that stays `lifeTime` seconds.
// Group copies carry none, so whatever looks for this component sees only the solo animal.
class CalledAnimal : public wc::Component {
public:
    AnimalType animalType = AnimalType::None;
    // Elephant: the start point lies this far beside the player.
    float offsetFromPlayer = 3;
    // Elephant: horizontal radius of the warning ahead of its charge.
    float checkWillHitRadius = 1.3f;
    // Above 0: the animal ends itself this many seconds (game time) after it is shown.
    float lifeTime = 0;

    // Under the power-up bonus, before the animal starts.
    virtual void activatePowerUp() {}
    // The gorilla's start at its landing point.
    virtual void init() {}
    // The eagle's flight toward a world point.
    virtual void launchAtPos(const wc::Vec3& pos) { (void)pos; }

    // Destroys the animal; its "HideVFX" child, when present, is shown where it stands and
    // removed one second later (real time).
    void vanish();

    void onEnable() override;
    void onUpdate() override;

private:
    float shownTime_ = 0;
};

}  // namespace game
