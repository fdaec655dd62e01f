#pragma once

namespace game {

// The component types of the called animals and their leveling, with their fields, and the
// resets of their run-wide state.
void registerAnimalsTypes();

}  // namespace game
