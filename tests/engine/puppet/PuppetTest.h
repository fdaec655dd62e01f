#pragma once
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/Puppet.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

// A clean run with puppets installed, a 50 Hz step, a ground and humanoid characters.
class PuppetTest : public EngineTest {
protected:
    void SetUp() override;
    static constexpr float kStep = 0.02f;
    void stepPhysics(int steps = 1) { step(steps, kStep); }

    GameObject* ground();
    // A character with its feet at `feet`: a humanoid rig and a puppet, then `ready`
    // runs before the puppet is made (to rename or move bones).
    Puppet* character(const Vec3& feet, const std::function<void(GameObject*)>& ready = {});
    static float hipsHeight(Puppet* p) { return p->bodyForBone(RagdollBone::Hips)->position().y; }
};

}  // namespace wc::test
