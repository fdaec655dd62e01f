#pragma once

namespace game {

// The camera follow, line-of-sight and screen-fit component types, with their fields.
void registerCameraTypes();

}  // namespace game
