#pragma once

namespace game {

// Registers every component type of the game with its fields, the resets of the game's
// run-wide statics and the game's dump section. Idempotent.
void installGame();

}  // namespace game
