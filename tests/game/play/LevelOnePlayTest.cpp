/*
 * Plays level one through the pointer in three ways: one tap followed from the throw through grab
 * and ground hit to the recharge, a full win with the gorilla alone, and a loss without a tap.
 * HubLog records the animal events as they happen, so the tests can wait for moments that leave no
 * lasting state. It has to be listening before the first call, which is why hub() comes before
 * startLevel().
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/save/Prefs.h"
#include "game/animals/GorillaBreakableObject.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/player/AnimalButton.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/CalledAnimal.h"
#include "game/player/Player.h"
#include "game/screens/ReviveScreen.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// What the animal hub reported during a play.
class HubLog : public wc::Component {
public:
    // Kept in the order of the calls, with the position copied at the spawn, so the animal's later
    // movement does not change it.
    std::vector<std::pair<AnimalType, wc::Vec3>> spawns;
    int grabs = 0, hits = 0;
    void onSpawn(AnimalType t, wc::Component* a) { spawns.emplace_back(t, a->transform()->position()); }
    void onGrab(CalledAnimal*, Character*) { ++grabs; }
    void onHit(CalledAnimal*) { ++hits; }
    void listen() {
        AnimalsEventsManager::OnAnimalTypeSpawn.add(this, &HubLog::onSpawn);
        AnimalsEventsManager::OnGorillaGrabEnemy.add(this, &HubLog::onGrab);
        AnimalsEventsManager::OnGorillaHitGround.add(this, &HubLog::onHit);
    }
};

class LevelOnePlayTest : public PlayDriver {
protected:
    // Made and connected on first use; later calls return the same log, so its counts run over the
    // whole test.
    HubLog* hub() {
        if (!hub_) {
            hub_ = wc::GameObject::create("HubLog")->addComponent<HubLog>();
            // hub_ is a plain pointer that is not looked up again, so the object has to outlive
            // scene loads.
            hub_->gameObject()->markPersistent();
            hub_->listen();
        }
        return hub_;
    }
    // Counts over all zones, not just the current one, and skips references whose character is
    // gone.
    static int ragdolled() {
        int n = 0;
        for (ActionZone* z : ActionZone::allZones())
            for (auto& c : z->zoneCharacters)
                if (c && c->usesRagdoll()) ++n;
        return n;
    }
    HubLog* hub_ = nullptr;
};

TEST_F(LevelOnePlayTest, ATapOnAnEnemyCallsTheGorillaThereAndTheButtonRecharges) {
    bootTo(1);
    hub();
    startLevel();
    animals = {AnimalType::Gorilla};
    EXPECT_NE(button(AnimalType::Gorilla), nullptr);
    EXPECT_EQ(button(AnimalType::Elephant), nullptr) << "the elephant is freed on level 2";
    EXPECT_EQ(button(AnimalType::Eagle), nullptr);
    std::vector<Character*> enemies = targets();
    ASSERT_FALSE(enemies.empty()) << "the first zone's enemies stand in view";
    ASSERT_TRUE(select(AnimalType::Gorilla));
    AnimalButton* gorilla = button(AnimalType::Gorilla);
    // Taken once before the tap, because the enemy may walk on; the spawn is compared with the
    // point that was tapped, not with where the enemy is later.
    const wc::Vec3 aim = aimOf(enemies.front());
    tap(*screenOf(aim));
    step(8);  // the throw releases the animal 0.1 s after the tap
    ASSERT_EQ(hub()->spawns.size(), 1u);
    EXPECT_EQ(hub()->spawns[0].first, AnimalType::Gorilla);
    const wc::Vec3 at = hub()->spawns[0].second;
    // Only x and z count, so the height at which the animal appears does not matter. An aim at (2,
    // 5) and a spawn at (3, 6) are about 1.41 apart and pass.
    EXPECT_LT(glm::distance(wc::Vec2(at.x, at.z), wc::Vec2(aim.x, aim.z)), 1.5f) << "called at the tapped enemy";
    shot("gorilla-landing");
    EXPECT_FALSE(gorilla->canUse()) << "the call spent the charge";
    // The grab comes before the ground hit, so the waits follow that order. A wait that times out
    // does not fail by itself; the ragdoll count below tells whether the hit had its effect.
    stepUntil([&] { return hub()->grabs > 0; }, 3);
    shot("gorilla-grab");
    stepUntil([&] { return hub()->hits > 0; }, 3);
    step(12);
    shot("gorilla-ground-hit");
    EXPECT_GT(ragdolled(), 0) << "the ground hit throws people as ragdolls";
    stepUntil([&] { return gorilla->canUse(); }, 10);
    EXPECT_TRUE(gorilla->canUse()) << "the button charges again";
    step(60);
    shot("people-lying");
}

TEST_F(LevelOnePlayTest, TheGorillaAloneWinsLevelOneWithTapsOnTheEnemies) {
    bootTo(1);
    hub();
    startLevel();
    // Limits the driver to the gorilla; the loop over the spawns confirms that no other animal was
    // called.
    animals = {AnimalType::Gorilla};
    EXPECT_TRUE(playLevel(120));
    EXPECT_EQ(finishes(), std::vector<std::string>{"win"});
    EXPECT_GE(hub()->spawns.size(), 3u) << "a call or more per zone";
    for (auto& [type, pos] : hub()->spawns) EXPECT_EQ(type, AnimalType::Gorilla);
    EXPECT_EQ(wc::Prefs::getInt("Level", 0), 2) << "the level counter advances";
    // An assert rather than an expect, since the next line dereferences begin(), which an empty
    // set does not allow.
    ASSERT_EQ(GorillaBreakableObject::allGorillaBreakableObjects().size(), 1u) << "the crates of the second zone";
    EXPECT_TRUE((*GorillaBreakableObject::allGorillaBreakableObjects().begin())->destroied);
    ASSERT_EQ(events("level_start").size(), 1u);
    EXPECT_EQ(events("level_start")[0]["params"]["level_name"], "level_1");
}

TEST_F(LevelOnePlayTest, LeftAloneTheEnemiesWalkUpAndKillThePlayer) {
    bootTo(1);
    startLevel();
    Player* player = Player::current();
    ASSERT_NE(player, nullptr);
    std::vector<Character*> enemies = targets();
    ASSERT_FALSE(enemies.empty());
    const wc::Vec3 from = player->transform()->position();
    const float start = glm::distance(enemies.front()->transform()->position(), from);
    step(60);
    // Both distances are measured to the player's starting point, so only the enemy's own movement
    // changes them: from 10 away it must be closer than 9.5 after the 60 steps.
    EXPECT_LT(glm::distance(enemies.front()->transform()->position(), from), start - 0.5f)
        << "the enemies walk toward the player";
    // The screen may not exist yet, or exist but be hidden, so both are checked before the player
    // counts as killed.
    stepUntil([] { return ReviveScreen::current() && ReviveScreen::current()->gameObject()->activeInHierarchy(); },
              30);
    shot("player-killed");
    EXPECT_TRUE(idleUntilLoss(30));
    EXPECT_TRUE(player->isDead);
    stepUntil([&] { return !events("level_finish").empty(); }, 15);  // the revive offer runs out
    EXPECT_EQ(finishes(), std::vector<std::string>{"lose"});
    EXPECT_EQ(GameSettings::curLevel(), 1) << "a loss keeps the level";
}

}  // namespace
}  // namespace game::test
