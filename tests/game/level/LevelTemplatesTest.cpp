/*
 * Turns on level templates as the loader would and clears their zones directly, killing the
 * enemies and hitting the breakables without calling an animal. One test follows Level1 zone by
 * zone and measures the player's run between them; the parameterized one takes Level1 to Level3
 * and also checks the ground under the enter points. Both make the player, load the level and only
 * then start the game. The chain that load() returns drives their loops, so its order is the order
 * in which the zones must become active.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Dump.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "game/animals/GorillaBreakableObject.h"
#include "game/level/LevelObject.h"
#include "tests/support/game/ZoneTest.h"

namespace game::test {
namespace {

// The shipped level templates with the enemies placed in their zones.
class LevelTemplatesTest : public ZoneTest {
protected:
    void SetUp() override {
        ZoneTest::SetUp();
        installLevelModules();
    }
    // The level as the loader makes it; the zones in the order of their links.
    std::vector<ActionZone*> load(const std::string& name) {
        auto tpl = wc::Assets::loadTemplate("Levels/" + name);
        EXPECT_TRUE(tpl);
        // ASSERT macros need a function that returns void, so a missing template is recorded with
        // EXPECT and an empty chain goes back, which the callers' size checks then report.
        if (!tpl) return {};
        level = wc::instantiate(*tpl);
        EXPECT_FALSE(level->activeSelf()) << "a template not marked run-time hides itself";
        // Must come before the activation: as the check above shows, a level without this mark
        // turns itself off.
        level->getComponent<LevelObject>()->isRuntime = true;
        level->setActive(true);
        std::vector<ActionZone*> chain;
        // The chain starts at the zone flagged as first and grows from its last entry. The links
        // must end in a zone with no next one, or the walk does not stop; with no first zone the
        // result is empty.
        for (ActionZone* z : ActionZone::allZones())
            if (z->isFirstZone) chain.push_back(z);
        while (!chain.empty() && chain.back()->nextActionZone) chain.push_back(chain.back()->nextActionZone.get());
        return chain;
    }
    // The zone's breakables hit until they break, as ground hits would.
    static void breakAll(ActionZone* z) {
        // Goals whose owner is gone or of another type are skipped. The inner loop relies on every
        // hit lowering numHitsToDestroy, and strikes at the object's own position so that distance
        // plays no part.
        for (const ActionZone::Goal& g : z->gorillaBreakableObjects)
            if (auto* b = dynamic_cast<GorillaBreakableObject*>(g.owner.get()))
                while (b->numHitsToDestroy > 0) b->recieveHit(b->transform()->position());
    }
    wc::GameObject* level = nullptr;
};

TEST_F(LevelTemplatesTest, LevelOneIsPlayedZoneByZoneAlongThePointsToTheWin) {
    Player* player = makePlayer();
    std::vector<ActionZone*> zones = load("Level1");
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_EQ(ActionZone::allZones().size(), 3u);
    // The first zone has no run leading to it, so the player is put on its enter point by hand;
    // otherwise the distance check below would fail for i = 0.
    player->transform()->setPosition(zones[0]->enterPos());
    startGame();
    EXPECT_EQ(countProblems("does not resolve"), 0);
    for (size_t i = 0; i < zones.size(); ++i) {
        ActionZone* zone = zones[i];
        ASSERT_EQ(ActionsZonesManager::curZone(), zone) << i;
        ASSERT_TRUE(zone->isActive) << i;
        EXPECT_EQ(zone->zoneCharacters.size(), i == 0 ? 2u : 3u) << "the enemies placed in the zone";
        EXPECT_NEAR(glm::distance(player->transform()->position(), zone->enterPos()), 0, 0.05f) << i;
        nlohmann::json dump = wc::Dump::state()["zones"];
        EXPECT_EQ(dump["curZone"], zone->gameObject()->name());
        // Using i here also requires the dump to list the zones in chain order.
        EXPECT_EQ(dump["zones"][i]["isActive"], true);
        killAll(zone);
        breakAll(zone);
        step();
        EXPECT_TRUE(zone->completed);
        // The last zone has no successor, so leaving here keeps zones[i + 1] in range below.
        if (i + 1 == zones.size()) break;
        ASSERT_TRUE(Player::IsZoneSwitching());
        // Along the next zone's enter points: a jump onto the island's edge, then a walk.
        ActionZoneMovePoint* edge = zones[i + 1]->enterPoints.at(0).get();
        ASSERT_NE(edge, nullptr);
        // Larger than any distance in a level, so the first sample replaces it. The predicate
        // below samples the distance each time it is asked, because the player only passes the
        // edge and has moved on by the time the zone is active.
        float closest = 1e9f;
        stepUntil(
            [&] {
                closest = std::min(closest, glm::distance(player->transform()->position(), edge->position()));
                return zones[i + 1]->isActive;
            },
            10);
        EXPECT_LT(closest, 0.3f) << "the run passes the edge point";
    }
    EXPECT_TRUE(GameController::current()->gameFinished);
    EXPECT_TRUE(GameController::current()->isWin);
    EXPECT_EQ(events("level_finish").size(), 1u);
}

// The name is both the file under "Levels/" and the test's suffix; zones is the expected length of
// the chain.
struct TemplateCase {
    const char* name;
    size_t zones;
};

// WithParamInterface adds GetParam() without a second Test base, which the fixture already has
// through ZoneTest.
class EveryLevelTemplateTest : public LevelTemplatesTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(EveryLevelTemplateTest, HasItsChainOfZonesOnGroundWithEnemiesInEachAndIsWonByKillingThem) {
    makePlayer();
    std::vector<ActionZone*> zones = load(GetParam().name);
    EXPECT_EQ(zones.size(), GetParam().zones);
    // A zone that nothing links to raises this count but not the chain's: Level2 with a stray
    // third zone would give 2 above and 3 here.
    EXPECT_EQ(ActionZone::allZones().size(), GetParam().zones) << "every zone is on the chain";
    for (ActionZone* z : zones) {
        EXPECT_TRUE(z->enterPointTr && z->exitPointTr);
        EXPECT_EQ(z->enterPoints.size(), 2u);
        wc::RaycastHit hit;
        // The ray starts 1 above the enter point and reaches 3 down, so ground up to 2 below the
        // point still counts.
        EXPECT_TRUE(wc::Physics::raycast(wc::Ray(z->enterPos() + wc::Vec3(0, 1, 0), {0, -1, 0}), hit, 3,
                                         wc::Layers::mask({"Ground"})))
            << z->gameObject()->name() << ": the player stands on ground";
    }
    startGame();
    for (ActionZone* z : zones) {
        // The player has to run here from the zone before. Running out of time is not a failure by
        // itself, so the assert after it reports a zone that never became active.
        stepUntil([&] { return z->isActive; }, 15);
        ASSERT_TRUE(z->isActive) << z->gameObject()->name();
        int bad = 0;
        for (auto& c : z->zoneCharacters)
            if (c && !c->isGood) {
                ++bad;
                c->kill();  // a hostage is spared: its death would fail the level
            }
        EXPECT_GE(bad, 1) << z->gameObject()->name() << " has enemies to clear";
        breakAll(z);
    }
    stepUntil([] { return GameController::current()->gameFinished; }, 30);
    EXPECT_TRUE(GameController::current()->isWin);
    EXPECT_EQ(countProblems(""), 0) << (problems().empty() ? "" : problems().front());
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelTemplateTest,
                         ::testing::Values(TemplateCase{"Level1", 3}, TemplateCase{"Level2", 2},
                                           TemplateCase{"Level3", 4}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::test
