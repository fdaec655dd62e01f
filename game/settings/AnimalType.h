#pragma once

namespace game {

// The kinds of callable animal; Special is the bees.
enum class AnimalType { None = 0, Gorilla = 1, Elephant = 2, Eagle = 3, Special = 4 };

// "None", "Gorilla", ...: the names analytics parameters and advertisement placements carry.
const char* animalTypeName(AnimalType t);

}  // namespace game
