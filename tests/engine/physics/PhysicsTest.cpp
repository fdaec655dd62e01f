/*
 * Prepares the engine, physics and an empty scene before each physics test, then builds the simple
 * bodies the tests work on. A builder creates an object, places it and adds a collider; those
 * meant to move also get a Rigidbody, and the others stay static.
 */
#include "tests/engine/physics/PhysicsTest.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsModule.h"

namespace wc::test {

void PhysicsTest::SetUp() {
    EngineTest::SetUp();
    installPhysics();
    SceneManager::createScene("PhysicsTest");
    Time::setFixedDeltaTime(kStep);
}

GameObject* PhysicsTest::ground(float halfSize) {
    // A height of 1 centred at y = -0.5 spans -1 to 0. The default halfSize of 20 gives a floor 40
    // units on each side.
    GameObject* g = staticBox("Ground", Vec3(0, -0.5f, 0), Vec3(2 * halfSize, 1, 2 * halfSize));
    g->setLayer(Layers::nameToLayer("Ground"));
    return g;
}

GameObject* PhysicsTest::staticBox(const std::string& name, const Vec3& pos, const Vec3& size) {
    GameObject* g = GameObject::create(name);
    g->transform()->setPosition(pos);
    g->addComponent<BoxCollider>()->setSize(size);
    return g;
}

GameObject* PhysicsTest::box(const std::string& name, const Vec3& pos, const Vec3& size, float mass) {
    GameObject* g = GameObject::create(name);
    g->transform()->setPosition(pos);
    g->addComponent<BoxCollider>()->setSize(size);
    g->addComponent<Rigidbody>()->setMass(mass);
    return g;
}

GameObject* PhysicsTest::sphere(const std::string& name, const Vec3& pos, float radius, float mass) {
    GameObject* g = GameObject::create(name);
    g->transform()->setPosition(pos);
    g->addComponent<SphereCollider>()->setRadius(radius);
    g->addComponent<Rigidbody>()->setMass(mass);
    return g;
}

}  // namespace wc::test
