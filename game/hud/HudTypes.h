#pragma once

namespace game {

// The component types of the HUD and the small interface behaviours with their fields.
void registerHudTypes();

}  // namespace game
