/*
 * Tests ObjectsPool, which hands out copies of template objects found by name in the scene, and
 * BaseGameElement, which measures an object's depth. Pool tests load templates, build the pool,
 * then take copies out and send them back, since the order of returns decides which copy comes
 * next. The element test checks that measuring inactive objects leaves them inactive.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/util/BaseGameElement.h"
#include "game/util/ObjectsPool.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

class ObjectsPoolTest : public GameCoreTest {
protected:
    static json box(const std::string& name, json position = {0, 0, 0}) {
        return {{"name", name},
                {"position", position},
                {"components", {{{"type", "MeshFilter"}, {"mesh", "Primitives/Box"}}, {{"type", "MeshRenderer"}}}}};
    }
};

TEST_F(ObjectsPoolTest, IndexedTemplatesStartAtOneWhenThereIsNoZeroAndStopAtAGap) {
    loadScene({box("Crate1"), box("Crate2"), box("Crate4")});
    ObjectsPool pool("Crate", true, true);
    EXPECT_EQ(pool.numIDxs(), 2);
    EXPECT_FALSE(wc::GameObject::find("Crate1"));  // templates hidden
    // Crate3 is missing, so counting ends at two and Crate4 is not taken as a template. It stays
    // active, which is why the lookup still finds it.
    EXPECT_TRUE(wc::GameObject::find("Crate4"));
}

TEST_F(ObjectsPoolTest, ReusesTheOldestIdleCopyAtTheTemplatesPlacement) {
    loadScene({box("Rock", {1, 2, 3})});
    ObjectsPool pool("Rock", false, true);
    wc::GameObject* a = pool.getFromPool();
    wc::GameObject* b = pool.getFromPool();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Rock");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool.getInstanceType(a), 0);
    // Moved away so that the later position check proves the placement is restored on reuse.
    a->transform()->setPosition({9, 9, 9});
    pool.sendToPool(a, true);
    // Were a queued twice, the second request below would return a again instead of b.
    pool.sendToPool(a, true);  // once only
    pool.sendToPool(b, true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.getFromPool(0), a);
    EXPECT_EQ(a->transform()->position(), wc::Vec3(1, 2, 3));
    EXPECT_EQ(pool.getFromPool(0), b);
    EXPECT_NE(pool.getFromPool(0), a);  // a is out again: a new copy
}

TEST_F(ObjectsPoolTest, SendAllToPoolSwitchesEveryCopyOffAndUnknownIndexesGiveNothing) {
    allowProblem("ObjectsPool: no template");
    loadScene({box("Leaf0"), box("Leaf1")});
    ObjectsPool pool("Leaf", true, false);
    wc::GameObject* a = pool.getFromPool(0);
    wc::GameObject* b = pool.getFromPool(1);
    pool.sendAllToPool();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // An index without a template gives null and logs the problem once.
    EXPECT_EQ(pool.getFromPool(5), nullptr);
    EXPECT_EQ(countProblems("ObjectsPool: no template 5"), 1);
    int r = pool.getRandIDx();
    EXPECT_TRUE(r == 0 || r == 1);
}

TEST_F(ObjectsPoolTest, BaseGameElementMeasuresItsPhysChildAndKeepsStates) {
    json root = box("Block", {0, 0, 10});
    json phys = box("PhysBox", {0, 0, 1});
    // The unit box scaled by 4 in z is 4 deep. Its centre lies 1 from the block, so relative to
    // the block it runs from 1 - 2 = -1 to 1 + 2 = 3; the block's own z of 10 plays no part.
    phys["scale"] = {2, 2, 4};
    phys["active"] = false;
    root["active"] = false;
    root["children"] = json::array({phys});
    loadScene({root, box("Plain", {0, 0, 5})});
    wc::GameObject* block = nullptr;
    // GameObject::find skips inactive objects, so the block is searched for among all transforms
    // with inactive ones included.
    for (auto* go : wc::GameObject::findObjectsOfType<wc::Transform>(true))
        if (go->gameObject()->name() == "Block") block = go->gameObject();
    ASSERT_NE(block, nullptr);
    BaseGameElement el(block);
    ASSERT_TRUE(el.phys);
    EXPECT_FALSE(block->activeSelf());
    EXPECT_FALSE(el.phys->activeSelf());
    EXPECT_NEAR(el.physBounds.z, 4, 1e-4f);
    EXPECT_NEAR(el.physMinDZ, -1, 1e-4f);
    EXPECT_NEAR(el.physMaxDZ, 3, 1e-4f);
    el.setX(4);
    EXPECT_FLOAT_EQ(el.x(), 4);
    BaseGameElement plain(wc::GameObject::find("Plain"));
    EXPECT_FALSE(plain.phys);
    // Without a phys child the object's own unit box is measured, half of it on either side of the
    // centre.
    EXPECT_NEAR(plain.physMinDZ, -0.5f, 1e-4f);
    std::vector<wc::GameObject*> list{block};
    // The list passed in is extended in place: it already holds the block, and Plain becomes its
    // second entry.
    EXPECT_EQ(BaseGameElement::getAllMeshesFromObject(wc::GameObject::find("Plain"), &list).size(), 2u);
    EXPECT_EQ(list.size(), 2u);
}

}  // namespace game::test
