#pragma once

namespace game {

// The scene configuration component types, with their fields.
void registerSceneConfigTypes();

}  // namespace game
