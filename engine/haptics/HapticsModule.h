#pragma once

namespace wc {

// Registers the haptics' run reset and their section of the state dump. Idempotent.
void installHaptics();

}  // namespace wc
