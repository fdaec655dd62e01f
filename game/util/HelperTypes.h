#pragma once

namespace game {

// The collision relays, the camera view service and the particle effect library.
void registerHelperTypes();

}  // namespace game
