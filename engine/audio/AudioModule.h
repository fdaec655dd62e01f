#pragma once

namespace wc {

// Loads content/sounds.json, registers AudioListener, the end-of-frame mixing system,
// the run reset and the dump section; opens the sound output unless `headless`
// (headless runs mix the same timeline in silence). Idempotent.
void installAudio(bool headless);

}  // namespace wc
