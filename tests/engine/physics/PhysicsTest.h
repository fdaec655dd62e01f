#pragma once
#include "engine/core/GameObject.h"
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace wc::test {

// A clean run with physics installed, a 50 Hz fixed step and helpers that build bodies.
class PhysicsTest : public EngineTest {
protected:
    void SetUp() override;

    static constexpr float kStep = 0.02f;
    // One frame of exactly one fixed step.
    void stepPhysics(int steps = 1) { step(steps, kStep); }

    // A static box whose top face is at y = 0.
    GameObject* ground(float halfSize = 20);
    GameObject* box(const std::string& name, const Vec3& pos, const Vec3& size = Vec3(1), float mass = 1);
    GameObject* sphere(const std::string& name, const Vec3& pos, float radius = 0.5f, float mass = 1);
    GameObject* staticBox(const std::string& name, const Vec3& pos, const Vec3& size = Vec3(1));
    static Rigidbody* body(GameObject* go) { return go->getComponent<Rigidbody>(); }
};

}  // namespace wc::test
