/*
 * Turns each report from a called animal into raises on the hub's static events. A spawn goes from
 * the general to the specific: the events for any animal, then those of its kind, then the one
 * that carries the type as an argument. Each NA event follows its partner and passes no arguments.
 * Later happenings, such as a hit or a grab, raise a single event.
 */
#include "game/player/AnimalsEventsManager.h"

#include "game/player/CalledAnimal.h"

namespace game {

using TM = AnimalsEventsManager::TriggerManager;
using H = AnimalsEventsManager;

void TM::TriggerSpawn(wc::Component* animal) {
    H::OnAnimalSpawn.raise(animal);
    H::OnAnimalSpawnNA.raise();
}

// A listener on both the general and the eagle event is called twice for one eagle, the general
// call first.
void TM::TriggerEagleSpawn(CalledAnimal* eagle) {
    TriggerSpawn(eagle);
    H::OnEagleSpawn.raise(eagle);
    H::OnEagleSpawnNA.raise();
    H::OnAnimalTypeSpawn.raise(AnimalType::Eagle, eagle);
}

void TM::TriggerGorillaSpawn(CalledAnimal* gorilla) {
    TriggerSpawn(gorilla);
    H::OnGorillaSpawn.raise(gorilla);
    H::OnGorillaSpawnNA.raise();
    H::OnAnimalTypeSpawn.raise(AnimalType::Gorilla, gorilla);
}

void TM::TriggerElephantSpawn(CalledAnimal* elephant) {
    TriggerSpawn(elephant);
    H::OnElephantSpawn.raise(elephant);
    H::OnElephantSpawnNA.raise();
    H::OnAnimalTypeSpawn.raise(AnimalType::Elephant, elephant);
}

// Takes a plain component, so the animal need not be a CalledAnimal.
void TM::TriggerSpecialSpawn(wc::Component* animal) {
    TriggerSpawn(animal);
    H::OnSpecialSpawn.raise(animal);
    H::OnSpecialSpawnNA.raise();
    H::OnAnimalTypeSpawn.raise(AnimalType::Special, animal);
}

void TM::TriggerGorillaHitGround(CalledAnimal* gorilla) { H::OnGorillaHitGround.raise(gorilla); }

void TM::TriggerGorillaGrabEnemy(CalledAnimal* gorilla, Character* enemy) { H::OnGorillaGrabEnemy.raise(gorilla, enemy); }

void TM::TriggerGorillaHitEnd(CalledAnimal* gorilla) { H::OnGorillaHitEnd.raise(gorilla); }

void TM::TriggerEagleSticked(CalledAnimal* eagle, wc::Rigidbody* stickedBody) {
    H::OnEagleSteacked.raise(eagle, stickedBody);
}

// The events are static and outlive a level, so an event added to the hub must be cleared here
// too.
void AnimalsEventsManager::resetStatics() {
    OnAnimalSpawn.clear();
    OnAnimalSpawnNA.clear();
    OnEagleSpawn.clear();
    OnEagleSpawnNA.clear();
    OnGorillaSpawn.clear();
    OnGorillaSpawnNA.clear();
    OnElephantSpawn.clear();
    OnElephantSpawnNA.clear();
    OnSpecialSpawn.clear();
    OnSpecialSpawnNA.clear();
    OnAnimalTypeSpawn.clear();
    OnGorillaHitGround.clear();
    OnGorillaGrabEnemy.clear();
    OnGorillaHitEnd.clear();
    OnEagleSteacked.clear();
}

}  // namespace game
