#pragma once

namespace game {

// Component types of the player and the animal buttons, and the resets of their statics.
void registerPlayerTypes();

}  // namespace game
