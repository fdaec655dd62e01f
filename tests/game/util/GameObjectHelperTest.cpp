/*
 * Tests the helpers that find objects by name, change a whole hierarchy, read or set coordinates
 * and measure world bounds. Objects are built directly in code, so creation order is known and the
 * tests can tell which of several matches is returned. Lookups include inactive objects unless the
 * method is the active variant, and child lookups go one level deep, while the layer and tag
 * setters and the bounds reach further or filter differently.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/util/GameObjectHelper.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using wc::GameObject;

class GameObjectHelperTest : public GameCoreTest {
protected:
    GameObject* child(GameObject* parent, const std::string& name) {
        GameObject* g = GameObject::create(name);
        // With false the child keeps its local placement instead of its world one, so a new child
        // sits exactly at its parent's position.
        g->setParent(parent, false);
        return g;
    }
};

TEST_F(GameObjectHelperTest, FirstOfTwoSameNamedChildrenWins) {
    GameObject* root = GameObject::create("Root");
    GameObject* first = child(root, "Fill");
    child(root, "Fill");
    EXPECT_EQ(GameObjectHelper::getChildByName(root, "Fill"), first);
}

TEST_F(GameObjectHelperTest, InactiveChildCountsGrandchildDoesNot) {
    GameObject* root = GameObject::create("Root");
    GameObject* fill = child(root, "Fill");
    fill->setActive(false);
    EXPECT_EQ(GameObjectHelper::getChildByName(root, "Fill"), fill);

    GameObject* other = GameObject::create("Other");
    // The inner call puts Bar under Other and the outer one puts Fill under Bar, which makes Fill
    // a grandchild that the search must not reach.
    child(child(other, "Bar"), "Fill");
    EXPECT_EQ(GameObjectHelper::getChildByName(other, "Fill"), nullptr);
    // The name has to match in full and in case, so neither "fill" nor the partial "Ba" finds
    // anything. A null parent gives null.
    EXPECT_EQ(GameObjectHelper::getChildByName(other, "fill"), nullptr);
    EXPECT_EQ(GameObjectHelper::getChildByName(other, "Ba"), nullptr);
    EXPECT_EQ(GameObjectHelper::getChildByName(nullptr, "Bar"), nullptr);
}

TEST_F(GameObjectHelperTest, ChildComponentLooksOnlyAtTheFirstMatch) {
    GameObject* root = GameObject::create("Root");
    child(root, "Icon");
    GameObject* second = child(root, "Icon");
    second->addComponent<wc::MeshFilter>();
    // The first Icon has no MeshFilter although the second does. The name is settled first and the
    // component is looked up afterwards, so the result is null and not the second child's filter.
    EXPECT_EQ(GameObjectHelper::getChildComponentByName<wc::MeshFilter>(root, "Icon"), nullptr);
    EXPECT_EQ(GameObjectHelper::getChildComponentByName<wc::Transform>(root, "Icon"),
              GameObjectHelper::getChildByName(root, "Icon")->transform());
}

TEST_F(GameObjectHelperTest, SceneLookupSeesOnlyTheActiveScenesRoots) {
    wc::Scene* main = wc::SceneManager::createScene("Main");
    wc::SceneManager::setActiveScene(main);
    GameObject* hidden = GameObject::create("VerticalFog", main);
    hidden->setActive(false);
    GameObject* parent = GameObject::create("Holder", main);
    child(parent, "Nested");
    wc::Scene* ui = wc::SceneManager::createScene("MainScene_PermanentEls");
    GameObject::create("HUD", ui);
    // Marking the object persistent takes it out of the roots of Main, so the lookup misses it
    // although it was created there.
    GameObject::create("Kept", main)->markPersistent();

    EXPECT_EQ(GameObjectHelper::getSceneObjectByName("VerticalFog"), hidden);
    EXPECT_EQ(GameObjectHelper::getSceneObjectByName("Nested"), nullptr);
    EXPECT_EQ(GameObjectHelper::getSceneObjectByName("HUD"), nullptr);
    EXPECT_EQ(GameObjectHelper::getSceneObjectByName("Kept"), nullptr);
    // The active scene is read at the time of the call, so switching it is enough to bring HUD
    // into view.
    wc::SceneManager::setActiveScene(ui);
    EXPECT_NE(GameObjectHelper::getSceneObjectByName("HUD"), nullptr);
}

TEST_F(GameObjectHelperTest, PrefixLookups) {
    wc::Scene* main = wc::SceneManager::createScene("Main");
    wc::SceneManager::setActiveScene(main);
    GameObject* a = GameObject::create("SubStore2", main);
    a->setActive(false);
    GameObject* b = GameObject::create("SubStore10", main);
    // The plain prefix lookup accepts the inactive SubStore2, while the active variant passes over
    // it to SubStore10. The list keeps creation order; alphabetical order would put SubStore10
    // first.
    EXPECT_EQ(GameObjectHelper::getSceneObjectByNamePrefix("SubStore"), a);
    EXPECT_EQ(GameObjectHelper::getActiveSceneObjectByNamePrefix("SubStore"), b);
    EXPECT_EQ(GameObjectHelper::getSceneObjectsByNamePrefix("SubStore"), (std::vector<GameObject*>{a, b}));
    EXPECT_TRUE(GameObjectHelper::getSceneObjectsByNamePrefix("Nope").empty());
    // Select2 is created first, so a child lookup that matched by prefix would return it instead
    // of Select.
    child(b, "Select2");
    GameObject* plain = child(b, "Select");
    EXPECT_EQ(GameObjectHelper::getChildByName(b, "Select"), plain);
}

TEST_F(GameObjectHelperTest, LayerAndTagReachInactiveDescendants) {
    GameObject* root = GameObject::create("Root");
    GameObject* mid = child(root, "Mid");
    // Switching off the middle object checks that the walk does not stop at an inactive node and
    // miss the leaf below it.
    mid->setActive(false);
    GameObject* leaf = child(mid, "Leaf");
    GameObjectHelper::SetLayerRecursively(root, 9);
    GameObjectHelper::SetTagRecursively(root, "Enemy");
    for (GameObject* g : {root, mid, leaf}) {
        EXPECT_EQ(g->layer(), 9);
        EXPECT_EQ(g->tag(), "Enemy");
    }
}

TEST_F(GameObjectHelperTest, CoordinatesSetThenRead) {
    GameObject* parent = GameObject::create("P");
    parent->transform()->setPosition({10, 0, 0});
    GameObject* c = child(parent, "C");
    // With a value the call sets the coordinate and returns it; without one it only reads. The w
    // forms work in world space: local x 2 under a parent at x 10 reads as 12. World y 5 is also
    // local y 5, because the parent is at y 0.
    EXPECT_FLOAT_EQ(GameObjectHelper::x(c, 2.f), 2.f);
    EXPECT_FLOAT_EQ(GameObjectHelper::xw(c), 12.f);
    EXPECT_FLOAT_EQ(GameObjectHelper::yw(c, 5.f), 5.f);
    EXPECT_FLOAT_EQ(GameObjectHelper::y(c), 5.f);
    EXPECT_FLOAT_EQ(GameObjectHelper::z(c), 0.f);
}

class WorldBoundsTest : public GameObjectHelperTest {
protected:
    // Makes a box with a mesh and a material, placed relative to its parent, and returns the
    // renderer so that tests can disable it or compare its bounds.
    wc::MeshRenderer* box(GameObject* parent, const wc::Vec3& pos) {
        GameObject* g = GameObject::create("Box");
        if (parent) g->setParent(parent, false);
        g->transform()->setLocalPosition(pos);
        g->addComponent<wc::MeshFilter>()->setMesh(wc::Primitives::box());
        auto* r = g->addComponent<wc::MeshRenderer>();
        r->setSharedMaterial(wc::Material::create("Standard"));
        return r;
    }
};

TEST_F(WorldBoundsTest, NoEnabledRendererGivesTheEmptyBoxAtTheOrigin) {
    GameObject* root = GameObject::create("Root");
    // The root is moved away from the origin so that the empty result at the origin can't be
    // mistaken for the root's own position. Both ways of dropping out are covered: a disabled
    // renderer and an inactive object.
    root->transform()->setPosition({5, 5, 5});
    box(root, {1, 0, 0})->setEnabled(false);
    box(root, {2, 0, 0})->gameObject()->setActive(false);
    wc::Bounds b = GameObjectHelper::getWorldBounds(root);
    EXPECT_EQ(b.center, wc::Vec3(0));
    EXPECT_EQ(b.size(), wc::Vec3(0));
}

TEST_F(WorldBoundsTest, EnclosesEveryEnabledRenderer) {
    GameObject* root = GameObject::create("Root");
    wc::MeshRenderer* one = box(root, {0, 0, 0});
    EXPECT_EQ(GameObjectHelper::getWorldBounds(root), one->bounds());
    box(root, {4, 0, 0});
    box(root, {9, 0, 0})->setEnabled(false);
    // Two enabled boxes at x 0 and 4 stretch the far side by 4. Counting the disabled one at x 9
    // would stretch it by 9.
    wc::Bounds b = GameObjectHelper::getWorldBounds(root);
    EXPECT_NEAR(b.min().x, one->bounds().min().x, 1e-5f);
    EXPECT_NEAR(b.max().x, one->bounds().max().x + 4, 1e-5f);
}

}  // namespace game::test
