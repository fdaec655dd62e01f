/*
 * Gives the puppet tests their shared start: the base fixture first, then the puppet module, an
 * empty scene and the fixed step, with a ground and characters made on request.
 */
#include "tests/engine/puppet/PuppetTest.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/puppet/PuppetModule.h"

namespace wc::test {

void PuppetTest::SetUp() {
    EngineTest::SetUp();
    installPuppet();
    SceneManager::createScene("PuppetTest");
    Time::setFixedDeltaTime(kStep);
}

GameObject* PuppetTest::ground() {
    GameObject* g = GameObject::create("Ground");
    g->setLayer(Layers::nameToLayer("Ground"));
    // The box is 1 m thick and centred half a metre down, so its top face is at y = 0, where the
    // characters' feet stand.
    g->transform()->setPosition(Vec3(0, -0.5f, 0));
    g->addComponent<BoxCollider>()->setSize(Vec3(40, 1, 40));
    return g;
}

Puppet* PuppetTest::character(const Vec3& feet, const std::function<void(GameObject*)>& ready) {
    GameObject* c = GameObject::create("Character");
    c->transform()->setPosition(feet);
    HumanoidRig::build(c);
    if (ready) ready(c);
    return c->addComponent<Puppet>();
}

}  // namespace wc::test
