#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "game/level/ZoneIslandCage.h"

namespace wc {
class Collider;
class GameObject;
}  // namespace wc

namespace game {

class IslandCageAnimal;

// A small cage of animals that fight for the player: it opens when its zone's goals are met,
// when a gorilla grabs near it, or when a loose body falls into its trigger.
class IslandCage : public wc::Component, public ZoneIslandCage {
public:
    static const std::vector<IslandCage*>& AllIslandCages() { return all_; }

    std::vector<wc::Ref<IslandCage>> coactivatingCages;
    wc::Ref<wc::GameObject> cage;
    wc::Ref<wc::GameObject> cageRemoveVFX;
    std::vector<wc::Ref<IslandCageAnimal>> islandCageAnimalsHashSet;  // the animals below it
    bool activated = false;

    void activate(bool ignoreAnimalsActivate) override;

    void onCreate() override;
    void onDestroy() override;
    void onTriggerEnter(wc::Collider* other) override;

    static void resetStatics() { all_.clear(); }

private:
    static inline std::vector<IslandCage*> all_;
};

}  // namespace game
