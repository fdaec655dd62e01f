#pragma once

namespace wc {

// Installs physics, registers Puppet and HumanoidRig, the puppet steps (pins and
// drives before each physics step, bones after it, animated targets after the
// animation phase) and the "puppets" dump section. Idempotent.
void installPuppet();

}  // namespace wc
