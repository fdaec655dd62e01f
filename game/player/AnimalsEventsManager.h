#pragma once
#include "engine/core/Component.h"
#include "game/player/AnimalEvent.h"
#include "game/settings/AnimalType.h"

namespace wc {
class Rigidbody;
}

namespace game {

class CalledAnimal;
class Character;

// The hub through which the called animals tell the level what they do. Only the solo
// animals and the bees raise events (through TriggerManager); group copies raise none.
// The gorilla, elephant and eagle events carry the animal's main component.
class AnimalsEventsManager {
public:
    static inline AnimalEvent<wc::Component*> OnAnimalSpawn;
    static inline AnimalEvent<> OnAnimalSpawnNA;
    static inline AnimalEvent<CalledAnimal*> OnEagleSpawn;
    static inline AnimalEvent<> OnEagleSpawnNA;
    static inline AnimalEvent<CalledAnimal*> OnGorillaSpawn;
    static inline AnimalEvent<> OnGorillaSpawnNA;
    static inline AnimalEvent<CalledAnimal*> OnElephantSpawn;
    static inline AnimalEvent<> OnElephantSpawnNA;
    static inline AnimalEvent<wc::Component*> OnSpecialSpawn;
    static inline AnimalEvent<> OnSpecialSpawnNA;
    static inline AnimalEvent<AnimalType, wc::Component*> OnAnimalTypeSpawn;
    static inline AnimalEvent<CalledAnimal*> OnGorillaHitGround;
    static inline AnimalEvent<CalledAnimal*, Character*> OnGorillaGrabEnemy;
    static inline AnimalEvent<CalledAnimal*> OnGorillaHitEnd;
    static inline AnimalEvent<CalledAnimal*, wc::Rigidbody*> OnEagleSteacked;

    // The only raisers of the events above.
    class TriggerManager {
    public:
        static void TriggerSpawn(wc::Component* animal);
        static void TriggerEagleSpawn(CalledAnimal* eagle);
        static void TriggerGorillaSpawn(CalledAnimal* gorilla);
        static void TriggerElephantSpawn(CalledAnimal* elephant);
        static void TriggerSpecialSpawn(wc::Component* animal);
        static void TriggerGorillaHitGround(CalledAnimal* gorilla);
        static void TriggerGorillaGrabEnemy(CalledAnimal* gorilla, Character* enemy);
        static void TriggerGorillaHitEnd(CalledAnimal* gorilla);
        static void TriggerEagleSticked(CalledAnimal* eagle, wc::Rigidbody* stickedBody);
    };

    // A new run starts with no listener.
    static void resetStatics();
};

}  // namespace game
