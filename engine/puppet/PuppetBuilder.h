#pragma once

namespace wc {

class Puppet;

// Builds a puppet's ragdoll from its bones: one body per bone under a "Ragdoll" child,
// with a primitive collider sized from the bone lengths, joints with humanoid limits,
// and mass shared out by bone.
class PuppetBuilder {
public:
    static void build(Puppet& p);
};

}  // namespace wc
