#pragma once

namespace game {

// Component types of the shop, and the resets of their statics.
void registerEconomyTypes();

}  // namespace game
