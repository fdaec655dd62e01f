#pragma once

namespace game {

// The component types of the level cycle (boot, interface scene, fade, level controller,
// screens) with their fields, and the resets of their run-wide state.
void registerCycleTypes();

}  // namespace game
