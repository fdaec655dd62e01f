#pragma once

namespace wc {

// Registers Animator and Animation, the clip and controller asset loaders and the
// animation phase's system. Idempotent.
void installAnimation();

}  // namespace wc
