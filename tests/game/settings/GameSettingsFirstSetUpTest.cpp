/*
 * Covers two things GameSettings prepares as a scene loads: the base copy of the bee stings model,
 * and the flag that marks a cage level. The sting tests write a template, load a settings object
 * that names it and inspect the copy. The cage tests pair a roster with a shop, because the flag
 * is worked out from the shop's locked slots and the cage data of the animals in them.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Rigidbody.h"
#include "game/settings/GameSettings.h"
#include "game/economy/Shop.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

class GameSettingsFirstSetUpTest : public GameCoreTest {};

TEST_F(GameSettingsFirstSetUpTest, BeeStingsBaseIsAHiddenPersistentCopyWithKinematicBodies) {
    // The animator sits on a child, not on the root, so the test climbs from it to the root to
    // find the object that was renamed, moved and made persistent.
    writeResource("Stings/Base", {{"name", "StingsModel"},
                                  {"children", {{{"name", "Rig"},
                                                 {"components", {{{"type", "Animator"}}, {{"type", "Rigidbody"}}}}}}}});
    loadScene({settingsObject({{"beesStingsCloneBasePrefab", "Stings/Base"}})});
    wc::Animator* animator = GameSettings::config()->beesStingsObjAnimator();
    ASSERT_NE(animator, nullptr);
    wc::GameObject* base = animator->gameObject()->root();
    EXPECT_EQ(base->name(), "BeesStingsObjAnimatorBASE");
    EXPECT_TRUE(base->persistent());
    EXPECT_EQ(base->transform()->position(), wc::Vec3(-10000, 0, 0));
    // Forces and gravity do not move a kinematic body, so the copy keeps its far-off place.
    EXPECT_TRUE(animator->gameObject()->getComponent<wc::Rigidbody>()->isKinematic());
}

TEST_F(GameSettingsFirstSetUpTest, ABaseWithoutAnimatorStaysWhereItWasMade) {
    writeResource("Stings/Plain", {{"name", "Plain"}});
    loadScene({settingsObject({{"beesStingsCloneBasePrefab", "Stings/Plain"}})});
    EXPECT_EQ(GameSettings::config()->beesStingsObjAnimator(), nullptr);
    // The copy has its new name even without an animator, but it remains in the active scene and
    // is not persistent, so it does not outlive that scene.
    wc::GameObject* copy = wc::SceneManager::activeScene()->findRoot("BeesStingsObjAnimatorBASE");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->persistent());
}

// A shop with one store whose cells wait for levels 3 (a caged animal), 6 (no cage) and 9.
class CageLevelTest : public GameCoreTest {
protected:
    static json slot(const std::string& item, int lockLevel) {
        return {{"name", item}, {"components", {{{"type", "Slot"}, {"itemName", item}, {"lockLevel", lockLevel}}}}};
    }
    static json shop() {
        return {{"name", "Shop"},
                {"components", {{{"type", "Shop"}, {"hideOnInit", false}}}},
                {"children", {{{"name", "Store"},
                               {"components", {{{"type", "Store"}}}},
                               {"children", {slot("Eagle9", 9), slot("Elephant3", 3), slot("Gorilla6", 6)}}}}}};
    }
    static json settings() {
        json cage = {{"animalType", "Elephant"}, {"level", 3}, {"hasCageOnLevel", true}};
        // The array holds three independent copies, so the edits below touch one animal each. All
        // keep the type Elephant whatever their ID says; the cage lookup goes by item.
        json animals = json::array({cage, cage, cage});
        animals[0]["animalID"] = "Elephant3";
        animals[1]["animalID"] = "Gorilla6";
        animals[1]["hasCageOnLevel"] = false;
        animals[1]["level"] = 6;
        animals[2]["animalID"] = "Eagle9";
        animals[2]["level"] = 9;
        return settingsObject({{"animalsData", animals}, {"maxCageAnimalLevel", 9}});
    }
};

TEST_F(CageLevelTest, OnlyTheFirstLockLevelReachingTheLevelIsTried) {
    loadScene({settings(), shop()});
    step();
    Shop* s = Shop::current();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->levelLockedItems().size(), 3u);
    EXPECT_EQ(s->levelLockedItems()[0].lockLevel, 3);
    struct Case {
        int level;
        // The search stops at the first lock level not below the given one. Level 4 meets the
        // gorilla at 6, which has no cage, and gives nothing instead of going on to 9. Level 7
        // meets 9, and 10 is past the last.
        const char* item;
    } cases[] = {{1, "Elephant3"}, {3, "Elephant3"}, {4, nullptr}, {6, nullptr}, {7, "Eagle9"}, {10, nullptr}};
    for (const Case& c : cases) {
        const LevelsLockedItemData* d = s->getLevelsLockedItemData(c.level);
        EXPECT_EQ(d ? d->itemName : "none", c.item ? c.item : "none") << "level " << c.level;
    }
}

TEST_F(CageLevelTest, TheFlagNeedsAShopSoTheFirstLoadOfARunIsNeverACageLevel) {
    GameSettings::setCurLevel(3);
    loadScene({settings(), shop()});
    EXPECT_FALSE(GameSettings::IsCageLevel());  // the shop comes after the settings object
    step();
    // Keeps the shop alive through the loads below, so it is there when the flag is worked out.
    Shop::current()->gameObject()->markPersistent();  // as in the interface scene
    struct Case {
        int level;
        bool cage;
    } cases[] = {{3, true}, {4, false}, {9, true}, {10, false}};
    for (const Case& c : cases) {
        GameSettings::setCurLevel(c.level);
        // The first settings object persists, yet loading another one still refreshes the flag for
        // the new level.
        loadScene({settings()});
        EXPECT_EQ(GameSettings::IsCageLevel(), c.cage) << c.level;
    }
}

}  // namespace game::test
