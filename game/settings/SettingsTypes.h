#pragma once

namespace game {

// Component types of the game core, with their fields, and the resets of their statics.
void registerSettingsTypes();

}  // namespace game
