#pragma once

namespace game {

// The component types of the popups and result screens with their fields, and the resets of their run-wide state.
void registerScreensTypes();

}  // namespace game
