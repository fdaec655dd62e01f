/*
 * Maps each kind to a fixed name; a value outside the enum, such as one cast from an int, gives
 * "None".
 */
#include "game/settings/AnimalType.h"

namespace game {

const char* animalTypeName(AnimalType t) {
    switch (t) {
        case AnimalType::None: return "None";
        case AnimalType::Gorilla: return "Gorilla";
        case AnimalType::Elephant: return "Elephant";
        case AnimalType::Eagle: return "Eagle";
        case AnimalType::Special: return "Special";
    }
    return "None";
}

}  // namespace game
