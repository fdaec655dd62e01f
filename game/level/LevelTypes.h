#pragma once

namespace game {

// Component types of the level world, with their fields.
void registerLevelTypes();

}  // namespace game
