#pragma once

namespace wc {

// Registers the physics components, the physics step (Phase::FixedStep, after the
// components' onFixedUpdate), interpolation before rendering, the run reset and the
// "physics" dump section. Idempotent.
void installPhysics();

}  // namespace wc
