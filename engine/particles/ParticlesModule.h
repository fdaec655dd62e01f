#pragma once

namespace wc {

// Registers ParticleSystem, the simulation (Animation phase: every active system steps
// on game time) and its draw pass (camera-facing quads, back to front). Idempotent.
void installParticles();

}  // namespace wc
