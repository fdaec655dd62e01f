#pragma once

namespace game {

// The component types of the characters with their fields.
void registerCharactersTypes();

}  // namespace game
