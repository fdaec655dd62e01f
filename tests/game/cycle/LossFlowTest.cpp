/*
 * Checks what follows a lost level: the fail screen or the revive offer, the analytics sent for
 * the loss, and what a revive does to the characters near the player. onFail() either reports the
 * loss and opens the fail screen at once, or, with a rewarded advertisement ready and a revive
 * screen present, holds the report back until the offer is resolved. The first fixture loads the
 * level and the interface to follow that choice; the second loads the level alone and calls
 * Revive() directly after the loss.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/save/Prefs.h"
#include "engine/services/ServicesModule.h"
#include "game/characters/Character.h"
#include "game/characters/EnemiesTruck.h"
#include "game/services/APIManager.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/level/ChasingMode.h"
#include "game/player/Player.h"
#include "game/screens/FailScreen.h"
#include "game/screens/ReviveScreen.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class LossFlowTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        wc::installServices({false, true});
    }
    // The level and the interface scene; with `adReady` an advertisement service that has
    // a rewarded advertisement loaded by the time the level starts.
    void startLevel(bool adReady, bool withReviveScreen = true) {
        json ui = interfaceRoots();
        if (adReady) ui.push_back({{"name", "APIManager"}, {"components", json::array({{{"type", "APIManager"}}})}});
        // Erased by position: the revive screen has to stay the second child of the first
        // interface root, or another screen is removed instead.
        if (!withReviveScreen) ui[0]["children"].erase(1);
        addScene("Level", levelRoots());
        addScene("UI", ui);
        loadNow("Level");
        // Build index 1 is the UI scene, because Level is added before it and takes index 0.
        wc::SceneManager::loadSceneFileNow(wc::SceneManager::buildScenePath(1), wc::LoadSceneMode::Additive);
        stepSeconds(3);
        // A failed ASSERT leaves this helper only, so the calling test would go on with a game
        // that was not started.
        ASSERT_EQ(APIManager::IsRewardedAdReady(), adReady);
        GameController::StartGame();
        step();
    }
    int loses() const {
        int n = 0;
        for (auto& e : events("level_finish")) n += e["params"]["result"] == "lose";
        return n;
    }
};

TEST_F(LossFlowTest, WithoutAnAdvertisementTheLossIsReportedAndTheFailScreenOpensAtOnce) {
    startLevel(false);
    GameController::current()->onFail();
    EXPECT_EQ(loses(), 1);
    EXPECT_EQ(progressions().back(), "fail:LEVEL1");
    EXPECT_TRUE(FailScreen::IsActive());
    EXPECT_FALSE(ReviveScreen::current()->gameObject()->activeSelf());
    EXPECT_EQ(wc::Prefs::getInt("NeedSendLevelFinishEvent", -1), 0);
}

TEST_F(LossFlowTest, WithAnAdvertisementReadyTheReviveIsOfferedAndNothingIsReported) {
    startLevel(true);
    GameController::current()->onFail();
    // While the offer is open the level counts as finished, so a second loss and a late win are
    // both ignored.
    GameController::current()->onFail();
    GameController::current()->onWin(2);
    EXPECT_TRUE(ReviveScreen::current()->gameObject()->activeSelf());
    EXPECT_EQ(loses(), 0);
    EXPECT_FALSE(FailScreen::IsActive());
    EXPECT_FALSE(GameController::current()->isWin);
}

TEST_F(LossFlowTest, DecliningTheReviveSendsTheLossFourTenthsOfASecondAfterTheButtonPunch) {
    startLevel(true);
    GameController::current()->onFail();
    stepSeconds(1.1f);  // the no-thanks button shows after a second
    clickButton(ReviveScreen::current()->gameObject(), "NoThanksBtn");
    clickButton(ReviveScreen::current()->gameObject(), "NoThanksBtn");  // resolved already
    // 0.34 seconds of button punch and 0.4 of waiting end at 0.74. This check falls at 0.69 and
    // the next one at 0.79.
    stepSeconds(0.34f + 0.35f);
    EXPECT_EQ(loses(), 0);
    EXPECT_FALSE(FailScreen::IsActive());
    stepSeconds(0.1f);
    EXPECT_EQ(loses(), 1);
    EXPECT_TRUE(FailScreen::IsActive());
}

TEST_F(LossFlowTest, ALossWithNoReviveScreenGoesOnToTheFailScreen) {
    startLevel(true, false);
    GameController::current()->onFail();
    EXPECT_EQ(loses(), 1);
    EXPECT_TRUE(FailScreen::IsActive());
}

TEST_F(LossFlowTest, ReviveResumesTheLevelAndCountsAcrossRunsUntilAWin) {
    startLevel(false);
    wc::GameObject::create("Player")->addComponent<Player>();
    GameController::current()->onFail();
    GameController::Revive();
    EXPECT_FALSE(GameController::current()->gameFinished);
    EXPECT_EQ(wc::Prefs::getInt("CurNumRevives", 0), 1);
    wc::Application::quit();

    // Stands for a new process: the saved revive count of 1 must survive it, while the services
    // have to be installed again before the level loads.
    wc::Engine::resetRun();
    wc::installServices({false, true});
    loadNow("Level");
    step(2);
    GameController::StartGame();
    wc::GameObject::create("Player")->addComponent<Player>();
    GameController::current()->onFail();
    GameController::Revive();
    GameController::current()->onFail();
    // One revive before the quit and one after it make 2, read at the loss that follows the second
    // revive.
    EXPECT_EQ(events("level_finish").back()["params"]["continue"], 2);
    EXPECT_EQ(loses(), 3);  // one in the first run, two in this one
    // A plain restart keeps the count, so the win still reports 2 and sets it back to 0 only
    // afterwards.
    GameController::current()->restart(false);
    stepSeconds(2);
    GameController::StartGame();
    GameController::current()->onWin(2);
    EXPECT_EQ(events("level_finish").back()["params"]["continue"], 2);
    EXPECT_EQ(wc::Prefs::getInt("CurNumRevives", -1), 0);
}

// Places characters around a player that the tests never move, so the positions passed to
// character() read as offsets from the player. Radius checks use values just inside and just
// outside the limit.
class ReviveRadiusTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        addScene("Level", levelRoots());
        loadNow("Level");
        step(2);
        GameController::StartGame();
        player_ = wc::GameObject::create("Player")->addComponent<Player>();
    }
    Character* character(const std::string& name, const wc::Vec3& at, bool dead = false, bool good = false,
                         wc::GameObject* parent = nullptr) {
        wc::GameObject* go = wc::GameObject::create(name);
        if (parent) go->setParent(parent);
        // Set after the parent, so that attaching the character to a truck cannot shift it.
        go->transform()->setPosition(at);
        Character* c = go->addComponent<Character>();
        c->isDead = dead;
        c->isGood = good;
        return c;
    }
    void revive() {
        // The level has to be lost first, since Revive() resumes a finished level.
        GameController::current()->onFail();
        GameController::Revive();
    }
    Player* player_ = nullptr;
};

TEST_F(ReviveRadiusTest, ANormalLevelKillsTheLivingEnemiesWithinTheRadius) {
    // 6.9 and 7.1 bracket a radius of 7. The near enemy is killed but its object stays, while the
    // hostage at 1 unit is spared because it is good.
    wc::Ref<Character> near(character("Near", {0, 0, 6.9f}));
    wc::Ref<Character> far(character("Far", {7.1f, 0, 0}));
    wc::Ref<Character> good(character("Hostage", {1, 0, 0}, false, true));
    step();
    revive();
    step();
    ASSERT_TRUE(near && far && good);
    EXPECT_TRUE(near->isDead);
    EXPECT_FALSE(far->isDead);
    EXPECT_FALSE(good->isDead);
    EXPECT_FALSE(player_->isDead);
}

TEST_F(ReviveRadiusTest, AChasingLevelRemovesEveryoneLessThanRSquaredBehindOrAheadWithTheirTrucks) {
    wc::GameObject::create("Chasing")->addComponent<ChasingMode>();
    wc::GameObject* truck = wc::GameObject::create("Truck");
    truck->addComponent<EnemiesTruck>();
    wc::Ref<wc::GameObject> truckRef(truck);
    // The limit behind is the radius squared, 7 x 7 = 49, so 48 is removed and 50 stays. Ahead
    // there is no such limit: the enemy 100 units in front and 30 to the side goes as well.
    wc::Ref<Character> behind(character("Behind48", {0, 0, 48}));
    wc::Ref<Character> farBehind(character("Behind50", {0, 0, 50}));
    wc::Ref<Character> ahead(character("Ahead", {30, 0, -100}, false, false, truck));
    wc::Ref<Character> deadOne(character("Dead", {0, 0, 10}, true));
    wc::Ref<Character> good(character("Hostage", {0, 0, 0}, false, true));
    step();
    revive();
    step();
    // Unlike on a normal level the objects are destroyed, which empties the Refs. That includes
    // the character already dead and the truck whose child was removed.
    EXPECT_FALSE(behind);
    EXPECT_FALSE(ahead);
    EXPECT_FALSE(deadOne);
    EXPECT_FALSE(truckRef);
    ASSERT_TRUE(farBehind && good);
    EXPECT_FALSE(farBehind->isDead);
    EXPECT_FALSE(good->isDead);
}

}  // namespace
}  // namespace game::test
