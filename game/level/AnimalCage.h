#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/level/ZoneAnimalCage.h"

namespace wc {
class Animator;
class GameObject;
class Transform;
}  // namespace wc

namespace game {

// A cage holding an animal skin the player does not own yet. When its zone's enemies are
// down the cage opens in a staged sequence and the animal joins the roster; only then does
// the zone count as complete.
class AnimalCage : public wc::Component, public ZoneAnimalCage {
public:
    std::string animalID;  // the roster id; also the sound played at the release
    wc::Ref<wc::GameObject> cage;
    wc::Ref<wc::GameObject> cageRemoveVFX;
    wc::Ref<wc::Animator> animator;
    wc::Ref<wc::Transform> lookPosTr;
    bool completed = false;
    bool rescued = false;

    std::string cageAnimalID() const override { return animalID; }
    void rescue() override;
    bool cageCompleted() const override { return completed; }
    void releaseRescue();

    void onCreate() override;
};

}  // namespace game
