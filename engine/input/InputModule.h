#pragma once

namespace wc {

// Registers the input system (frame start, after the platform's events): it feeds the
// due scripted events and applies everything fed since the last frame. Idempotent.
void installInput();

}  // namespace wc
