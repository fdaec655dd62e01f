/*
 * Checks the manager that picks the current zone, tests it, moves the player to the next one and
 * ends the level after the last. Completing a zone makes the next one current at once, but that
 * zone becomes active when the player lands, and no zone is tested in between. The first fixture
 * has three linked zones, and tests kill enemies and step frames to drive the chain. Later tests
 * build their own zones to cover the choice of the first zone, links that loop, and managers
 * across reloads and scenes.
 */
#include <gtest/gtest.h>

#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/level/ActionZoneInfo.h"
#include "tests/support/game/ZoneTest.h"

namespace game::test {
namespace {

// Three zones in a row, 16 m apart, without move points: A (2 enemies) -> B (none) -> C (1).
class ThreeZonesTest : public ZoneTest {
protected:
    // The zones are linked before they are shown, and the game is started last. Tests therefore
    // begin with A active and its enemies unfrozen.
    void SetUp() override {
        ZoneTest::SetUp();
        player = makePlayer();
        wc::GameObject* ra = zoneRoot("A", {0, 0, 0}, 2);
        wc::GameObject* rb = zoneRoot("B", {0, 0, 29}, 0);
        wc::GameObject* rc = zoneRoot("C", {0, 0, 58}, 1);
        a = addZone(ra, true);
        b = addZone(rb);
        c = addZone(rc);
        link(a, b);
        link(b, c);
        show({ra, rb, rc});
        startGame();
    }
    Player* player = nullptr;
    ActionZone *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(ThreeZonesTest, TheFirstZoneIsCurrentAndTheOthersWaitFrozen) {
    ASSERT_NE(ActionsZonesManager::instance(), nullptr);
    EXPECT_EQ(ActionsZonesManager::instance()->gameObject()->name(), "ActionsZonesManager");
    EXPECT_EQ(ActionsZonesManager::curZone(), a);
    EXPECT_TRUE(a->isActive);
    EXPECT_FALSE(b->isActive);
    EXPECT_FALSE(a->zoneCharacters[0]->freezed);
    EXPECT_TRUE(c->zoneCharacters[0]->freezed);
    // The delay is fixed from the enemies alive at the start: 0.8 s for A and C, and 0 for B,
    // which has none.
    EXPECT_FLOAT_EQ(a->zoneSwitchDelay, 0.8f);
    EXPECT_FLOAT_EQ(b->zoneSwitchDelay, 0) << "no living enemy at the start";
    EXPECT_FLOAT_EQ(c->zoneSwitchDelay, 0.8f);
    step(30);
    EXPECT_FALSE(a->completed) << "living enemies hold the zone";
}

TEST_F(ThreeZonesTest, KilledEnemiesAdvanceZoneByZoneAndWinOnce) {
    killAll(a);
    step();
    EXPECT_TRUE(a->completed);
    EXPECT_FALSE(a->isActive) << "left at once";
    EXPECT_EQ(ActionsZonesManager::curZone(), b);
    EXPECT_TRUE(ActionsZonesManager::instance()->isSwitchingZones);
    EXPECT_TRUE(Player::IsZoneSwitching());
    // B has nothing to fight: it completes at its first test after the landing.
    float took = stepUntil([&] { return ActionsZonesManager::curZone() == c; }, 10);
    EXPECT_NEAR(took, 0.8f + 1.f + 1.f, 0.1f);
    EXPECT_TRUE(b->completed);
    // C has been current since B completed, so waiting for curZone would return too early.
    // isActive turns true on arrival.
    stepUntil([&] { return c->isActive; }, 10);
    EXPECT_NEAR(z(player), 58, 0.05f);
    EXPECT_FALSE(c->zoneCharacters[0]->freezed);
    EXPECT_FALSE(GameController::current()->gameFinished);
    killAll(c);
    step();
    EXPECT_TRUE(GameController::current()->gameFinished);
    EXPECT_TRUE(GameController::current()->isWin);
    // The last zone stays current and complete for these 120 frames. The event count shows that it
    // does not report the win again on each of them.
    step(120);
    EXPECT_EQ(events("level_finish").size(), 1u) << "the win is decided once";
    EXPECT_TRUE(c->isActive) << "the last zone is never left";
}

TEST_F(ThreeZonesTest, NoZoneIsTestedWhileThePlayerRunsAndTheNewZoneStaysFrozen) {
    killAll(a);
    step();
    // These frames fall inside the switch. B has no enemies and would complete at its first test,
    // so an unset flag proves that no test took place.
    step(20);
    EXPECT_TRUE(ActionsZonesManager::instance()->isSwitchingZones);
    EXPECT_FALSE(b->completed) << "not tested during the run";
    EXPECT_TRUE(a->zoneCharacters[0]->freezed) << "the left zone freezes its characters";
}

TEST_F(ThreeZonesTest, EnemiesThatDieDuringTheSwitchCompleteTheZoneOnArrival) {
    killAll(a);
    step();
    stepUntil([&] { return ActionsZonesManager::curZone() == c; }, 10);
    // C is current but not yet active, so its enemies die before the zone is ever tested. The win
    // must wait for the landing and must not be lost.
    killAll(c);  // during the run into C
    step(5);
    EXPECT_FALSE(GameController::current()->gameFinished);
    stepUntil([&] { return GameController::current()->gameFinished; }, 10);
    EXPECT_TRUE(c->completed);
    EXPECT_TRUE(GameController::current()->isWin);
}

TEST_F(ThreeZonesTest, ADeadPlayerStopsTheTestsUntilRevived) {
    // A has no living enemies from here on, so the player's death is the one thing that holds it
    // back. One frame after the revival is enough to complete it.
    player->isDead = true;
    killAll(a);
    step(5);
    EXPECT_FALSE(a->completed);
    player->isDead = false;
    step();
    EXPECT_TRUE(a->completed);
}

TEST_F(ThreeZonesTest, TheDumpListsTheZonesAndTheCurrentZone) {
    // The zones appear in the order they were created. Links and the current zone are given by
    // name.
    nlohmann::json d = wc::Dump::state()["zones"];
    ASSERT_EQ(d["zones"].size(), 3u);
    EXPECT_EQ(d["curZone"], "A");
    EXPECT_EQ(d["zones"][0]["name"], "A");
    EXPECT_EQ(d["zones"][0]["isActive"], true);
    EXPECT_EQ(d["zones"][0]["aliveEnemies"], 2);
    EXPECT_EQ(d["zones"][1]["next"], "C");
    EXPECT_EQ(d["zones"][2]["completed"], false);
}

TEST_F(ThreeZonesTest, TheDebugWinKillsEveryEnemyAndPutsThePlayerInTheLastZone) {
    // The player is moved straight to the last zone, without runs or delays. The win itself comes
    // from the normal zone test in the next frame.
    ActionsZonesManager::cheatWin();
    EXPECT_EQ(ActionsZonesManager::curZone(), c);
    EXPECT_NEAR(z(player), 58, 0.01f);
    EXPECT_TRUE(a->zoneCharacters[0]->isDead);
    step();
    EXPECT_TRUE(GameController::current()->gameFinished);
}

TEST_F(ZoneTest, ALevelWithoutZonesHasNoManager) {
    makePlayer();
    startGame();
    // The getters answer null and the dump still has its zones entry, with manager set to false.
    EXPECT_EQ(ActionsZonesManager::instance(), nullptr);
    EXPECT_EQ(ActionsZonesManager::curZone(), nullptr);
    EXPECT_EQ(wc::Dump::state()["zones"]["manager"], false);
}

TEST_F(ZoneTest, WithNoZoneMarkedFirstTheFirstCreatedStartsWithOneLogLine) {
    makePlayer();
    wc::GameObject* r1 = zoneRoot("One", {0, 0, 0}, 0);
    wc::GameObject* r2 = zoneRoot("Two", {0, 0, 20}, 0);
    ActionZone* one = addZone(r1);
    addZone(r2);
    show({r1, r2});
    // The game is not started here. The first zone is chosen at the load, so one frame is enough.
    step();
    EXPECT_EQ(ActionsZonesManager::curZone(), one);
    EXPECT_EQ(countProblems("no action zone is marked first"), 1);
}

TEST_F(ZoneTest, SeveralFirstZonesTakeTheOneCreatedFirst) {
    wc::GameObject* r1 = zoneRoot("One", {0, 0, 0}, 1);
    wc::GameObject* r2 = zoneRoot("Two", {0, 0, 20}, 1);
    ActionZone* one = addZone(r1, true);
    // Both zones are marked first. The one created earlier wins and the other stays inactive, so
    // two zones never run side by side.
    ActionZone* two = addZone(r2, true);
    show({r1, r2});
    step();
    EXPECT_EQ(ActionsZonesManager::curZone(), one);
    EXPECT_FALSE(two->isActive);
}

// Describes one link that must not be followed. With toItself the zone names itself as next, and
// otherwise it names a zone that is already complete.
struct LoopCase {
    const char* name;
    bool toItself;
};

class NextZoneLoopTest : public ZoneTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(NextZoneLoopTest, ANextZoneThatWouldLoopCountsAsNone) {
    makePlayer();
    wc::GameObject* r1 = zoneRoot("One", {0, 0, 0}, 1);
    wc::GameObject* r2 = zoneRoot("Two", {0, 0, 20}, 0);
    ActionZone* one = addZone(r1, true);
    ActionZone* two = addZone(r2);
    show({r1, r2});
    if (GetParam().toItself) {
        link(one, one);
    } else {
        link(one, two);
        // Marks the second zone as complete by hand, as if the player had been there. Following
        // the link would lead back into a finished zone.
        two->completed = true;
    }
    startGame();
    killAll(one);
    step();
    // The refused link makes this the last zone, so the level is won without a switch and the
    // current zone does not change.
    EXPECT_EQ(ActionsZonesManager::curZone(), one);
    EXPECT_FALSE(Player::IsZoneSwitching());
    EXPECT_TRUE(GameController::current()->gameFinished);
}

INSTANTIATE_TEST_SUITE_P(Links, NextZoneLoopTest,
                         ::testing::Values(LoopCase{"ToItself", true}, LoopCase{"ToACompleteZone", false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ZoneTest, NoLevelControllerMeansNoWinCall) {
    makePlayer();
    // The controller has to be gone before the zone runs, so it is destroyed immediately and not
    // at the end of the frame. The zone has no enemies and completes within three frames, and
    // reaching the check shows that the missing controller did no harm.
    wc::Engine::destroyImmediate(GameController::current()->gameObject());
    wc::GameObject* r = zoneRoot("Only", {0, 0, 0}, 0);
    addZone(r, true);
    show({r});
    step(3);
    EXPECT_TRUE(r->getComponent<ActionZone>()->completed);
}

TEST_F(ZoneTest, ANewLevelsZonesGetTheirManagerWhateverTheOrderOfTheReload) {
    makePlayer();
    wc::GameObject* r = zoneRoot("Old", {0, 0, 0}, 0);
    addZone(r, true);
    show({r});
    step();
    ActionsZonesManager* old = ActionsZonesManager::instance();
    ASSERT_NE(old, nullptr);
    // The new level's zone is made while the old manager and zone still stand (being destroyed).
    wc::Engine::destroy(old->gameObject());
    wc::Engine::destroy(r);
    wc::GameObject* nr = zoneRoot("New", {0, 0, 0}, 0);
    ActionZone* fresh = addZone(nr, true);
    show({nr});
    ActionsZonesManager* made = ActionsZonesManager::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old);
    // The old objects really go away during these frames. The old manager must clear the shared
    // instance only if it is still the registered one.
    step(2);
    EXPECT_EQ(ActionsZonesManager::instance(), made) << "the old one's end leaves the new one registered";
    EXPECT_TRUE(fresh->isActive);
}

TEST_F(ZoneTest, AZoneInAnotherSceneGetsAManagerOfItsOwnScene) {
    wc::GameObject* r = zoneRoot("Old", {0, 0, 0}, 0);
    addZone(r, true);
    show({r});
    ActionsZonesManager* old = ActionsZonesManager::instance();
    wc::Scene* other = wc::SceneManager::createScene("Other");
    // The object is created directly in the other scene. The manager registered so far belongs to
    // the first scene, so it must not be reused.
    wc::GameObject* nr = wc::GameObject::create("New", other);
    nr->setActive(false);
    nr->addComponent<ActionZone>();
    nr->setActive(true);
    ASSERT_NE(ActionsZonesManager::instance(), old);
    EXPECT_EQ(ActionsZonesManager::instance()->gameObject()->scene(), other);
}

TEST_F(ZoneTest, EveryObjectBelowAZoneCarriesItsStamp) {
    wc::GameObject* r = zoneRoot("Z", {0, 0, 0}, 1);
    wc::GameObject* deep = child(child(r, "Props", {0, 0, 0}), "Rock", {1, 0, 1});
    wc::GameObject* hidden = child(r, "Hidden", {0, 0, 0});
    // Hidden before the zone is added, so it is inactive when the stamps are handed out and gets
    // none.
    hidden->setActive(false);
    ActionZone* zone = addZone(r, true);
    show({r});
    for (wc::GameObject* go : {r, deep, r->findChild("Enemy0"), r->findChild("EnterPoint")}) {
        ActionZoneInfo* info = ActionZoneInfo::of(go);
        ASSERT_NE(info, nullptr) << go->name();
        EXPECT_EQ(info->actionZone.get(), zone);
        EXPECT_EQ(info->actionZoneUID, zone->instanceId());
    }
    EXPECT_EQ(ActionZoneInfo::of(hidden), nullptr) << "below means active objects";
    // This child was made after the stamping and has no stamp of its own, so the zone has to be
    // found through its parents. An object outside any zone gives -1 as its ID.
    EXPECT_EQ(ActionZoneInfo::zoneOf(child(deep, "AddedLater", {0, 0, 0})), zone);
    EXPECT_EQ(ActionZoneInfo::zoneUIDOf(wc::GameObject::create("Outside")), -1);
    EXPECT_FALSE(r->findChild("EnterPoint")->activeSelf()) << "markers are hidden";
    EXPECT_FALSE(r->findChild("ExitPoint")->activeSelf());
}

}  // namespace
}  // namespace game::test
