#pragma once

namespace game {

// The advertisement and attribution services, the consent popup, the HUD, sound and
// haptics, the stated buttons and the small interface behaviours: their component types,
// run resets and the audio start-up hook.
void registerServicesTypes();

}  // namespace game
