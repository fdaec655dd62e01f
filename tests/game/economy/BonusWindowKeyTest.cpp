/*
 * Checks who may take a bonus key, and what happens to the key and the saved count afterwards.
 * Each level test loads a level with one key and an interface with a key counter, then has the key
 * taken by an animal flying through it, by a gorilla landing near it, or by a direct call. A taken
 * key flies to the counter, and its arrival adds one to the keys held and saves it under its own
 * name, which keeps it out of later loads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/save/Prefs.h"
#include "game/economy/BonusWindowKey.h"
#include "game/economy/FlyingPickup.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/CycleTest.h"
#include "tests/support/game/FakeAnimals.h"

namespace game::test {
namespace {

using nlohmann::json;

class BonusWindowKeyTest : public CycleTest {
protected:
    void load(int loops = 1) {
        // One template: the second level is the second pass.
        json roots = loops > 1 ? levelRoots({{"levelsPrefabsPaths", {"Levels/Missing"}}}) : levelRoots();
        roots.push_back({{"name", "KeysGroup"},
                         {"children", json::array({{{"name", "Key"},
                                                    {"components", json::array({{{"type", "BonusWindowKey"}},
                                                                                {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.8}}})}}})}});
        json ui = interfaceRoots();
        // The counter the key flies to; it hangs under the first interface root.
        ui[0]["children"].push_back(uiObject("KeysField", json::array(), json::array({uiObject("KeysTF", json::array({{{"type", "Text"}}}))})));
        addScene("Level", roots);
        addScene("UI", ui);
        // With one template path level 2 wraps round to the same template, which makes it the
        // second pass.
        if (loops > 1) wc::Prefs::setInt("Level", 2);
        loadNow("Level");
        wc::SceneManager::loadSceneFileNow(wc::SceneManager::buildScenePath(1), wc::LoadSceneMode::Additive);
        step();
    }
    // Null when no key is left, which is also the case once a taken key has reached the counter.
    static BonusWindowKey* key() { return BonusWindowKey::allKeys().empty() ? nullptr : BonusWindowKey::allKeys()[0].get(); }
};

TEST_F(BonusWindowKeyTest, OnlyTheCalledEagleAndElephantAndBeesCollect) {
    for (auto [name, collects] : {std::pair{"Eagle", true}, {"Elephant", true}, {"Bee", true}, {"EagleInGroup", false}}) {
        wc::GameObject* animal = wc::GameObject::create("Animal");
        wc::GameObject* part = wc::GameObject::create("Wing");
        part->setParent(animal);
        addAnimal(animal, name);
        // The child is passed, not the animal itself, so the answer depends on the search going up
        // to the parent.
        EXPECT_EQ(FlyingPickup::isCollector(part), collects) << name;
    }
}

TEST_F(BonusWindowKeyTest, AnAnimalFlyingThroughTheKeyTakesItUnlessItIsAGroupCopy) {
    wc::installPhysics();
    for (auto [name, collects] : {std::pair{"Eagle", true}, {"Elephant", true}, {"Bee", true}, {"EagleInGroup", false}}) {
        wc::Prefs::deleteAll();  // the previous case's key came home
        load();
        ASSERT_NE(key(), nullptr) << name;
        key()->transform()->setPosition(wc::Vec3(0, 0, 0));
        wc::GameObject* animal = wc::GameObject::create("Animal");
        addAnimal(animal, name);
        animal->addComponent<wc::Rigidbody>()->setKinematic(true);
        wc::GameObject* wing = wc::GameObject::create("Wing");
        wing->setParent(animal);
        wing->addComponent<wc::SphereCollider>();
        // Moves from -4 to 4 in steps of 0.2, small against the trigger's radius of 0.8, so the
        // wing cannot jump over the key at the origin.
        for (int i = 0; i <= 40; ++i) {
            animal->getComponent<wc::Rigidbody>()->movePosition(wc::Vec3(-4 + 0.2f * float(i), 0, 0));
            step();
        }
        // A key may have come home before the flight ends, so a missing key counts as taken too.
        EXPECT_EQ(key() == nullptr || key()->collected(), collects) << name;
    }
}

TEST_F(BonusWindowKeyTest, AKeyTakenFliesToTheCounterAddsOneAndStaysGone) {
    load();
    ASSERT_NE(key(), nullptr);
    // The name joins the parent object's name and the index of the original level.
    const std::string saveName = "Key_KeysGroup_" + std::to_string(GameSettings::CurOriginalLevelIdx());
    EXPECT_EQ(key()->saveName, saveName);
    key()->onCollect();
    // The second call must not count: one key is added, not two.
    key()->onCollect();
    stepSeconds(0.6f);
    EXPECT_EQ(GameSettings::NumKeys(), 1);
    EXPECT_EQ(wc::Prefs::getInt(saveName, 0), 1);
    EXPECT_TRUE(BonusWindowKey::allKeys().empty());
    // Loads the same level again; the 1 saved under the key's name keeps it from coming back.
    loadNow("Level");
    step();
    EXPECT_TRUE(BonusWindowKey::allKeys().empty());
}

TEST_F(BonusWindowKeyTest, AGorillaPlacedWithinTwoUnitsTakesTheKey) {
    load();
    key()->transform()->setPosition(wc::Vec3(0, 0, 0));
    // 2.1 and 1.9 bracket the reach of two units.
    landGorilla(wc::Vec3(2.1f, 0, 0));
    EXPECT_FALSE(key()->collected());
    landGorilla(wc::Vec3(1.9f, 0, 0));
    EXPECT_TRUE(key()->collected());
}

TEST_F(BonusWindowKeyTest, OnTheSecondPassNoKeyLiesInTheLevel) {
    load(2);
    EXPECT_TRUE(BonusWindowKey::allKeys().empty());
}

}  // namespace
}  // namespace game::test
