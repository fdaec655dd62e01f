/*
 * Checks what a single action zone waits for before it completes: living enemies, a caged animal,
 * walls, buttons, breakables, rams, island cages and the final point. The first fixture builds one
 * zone around fake goals, whose counters show when the zone cues them and whose flags let a test
 * declare them met. Later tests use real cages and final points, and measure their timing in
 * stepped frames. The rest cover enter and leave records, queued starts, characters added late and
 * level templates. Goals are added before the zone is started, and a zone advances only as frames
 * are stepped.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "game/cycle/GameStartCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/level/AnimalCage.h"
#include "game/level/IslandCage.h"
#include "game/level/LevelFinalPoint.h"
#include "game/level/LevelObject.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/ZoneTest.h"

namespace game::test {
namespace {

// One live zone whose goal objects are fakes made in the test.
class ZoneGoalsTest : public ZoneTest {
protected:
    // The zone root has one enemy, "Enemy0", and the zone component itself is not added yet. This
    // gives a test room to hang goals below the root before begin().
    void SetUp() override {
        ZoneTest::SetUp();
        player = makePlayer();
        root = zoneRoot("Z", {0, 0, 0}, 1);
    }
    FakeGoal* goal(ZoneGoalKind kind, const std::string& name) {
        auto* g = child(root, name, {0, 0, 0})->addComponent<FakeGoal>();
        g->kind = kind;
        return g;
    }
    // Adds the zone component, activates the tree and starts the game, in that order. Goals, cages
    // and final points have to be below the root before this call, and so do roster entries for
    // their animals, because the zone settles on the way in whether a cage is to be opened.
    void begin() {
        zone = addZone(root, true);
        show({root});
        startGame();
    }
    Player* player = nullptr;
    wc::GameObject* root = nullptr;
    ActionZone* zone = nullptr;
};

TEST_F(ZoneGoalsTest, GoalsAreTakenOneAtATimeInTheirOrder) {
    FakeGoal* wall1 = goal(ZoneGoalKind::ElephantWall, "Wall1");
    FakeGoal* wall2 = goal(ZoneGoalKind::ElephantWall, "Wall2");
    FakeGoal* button = goal(ZoneGoalKind::EagleButton, "Button");
    FakeGoal* ram = goal(ZoneGoalKind::BatteringRam, "Ram");
    FakeGoal* breakable = goal(ZoneGoalKind::GorillaBreakable, "Breakable");
    FakeIslandCage* island = child(root, "Island", {0, 0, 0})->addComponent<FakeIslandCage>();
    begin();
    EXPECT_TRUE(zone->hasElephantBreakWalls());
    EXPECT_TRUE(zone->hasGorillaBreakableObjects());
    step(3);
    EXPECT_EQ(wall1->inits, 0) << "enemies first";
    killAll(zone);
    step();
    // The tests ask for at least one cue and not exactly one, because a zone may cue an unmet goal
    // again on later frames. An exact 0 is asked where a goal must still be waiting.
    EXPECT_GE(wall1->inits, 1);
    EXPECT_EQ(wall2->inits, 0) << "the second wall's cue waits for the first";
    wall1->met = true;
    step();
    EXPECT_GE(wall2->inits, 1);
    EXPECT_EQ(button->inits, 0);
    wall2->met = true;
    step();
    EXPECT_GE(button->inits, 1);
    button->met = true;
    step();
    // The breakable gets its cue although the ram is still not met, so the ram does not hold back
    // the goals after it. It does hold back the island cage and the end of the zone, as the checks
    // below show.
    EXPECT_GE(breakable->inits, 1);
    breakable->met = true;
    step(2);
    EXPECT_EQ(ram->inits, 0) << "rams get no cue";
    EXPECT_FALSE(zone->completed);
    EXPECT_EQ(island->opens, 0) << "island cages wait for the rams";
    // Destruction takes effect at the end of a frame, so the zone needs a further frame to see
    // that the ram is gone.
    wc::Engine::destroy(ram->gameObject());  // a destroyed ram counts as stopped
    step(2);
    EXPECT_GE(island->opens, 1);
    EXPECT_TRUE(zone->completed);
    EXPECT_TRUE(GameController::current()->gameFinished);
}

TEST_F(ZoneGoalsTest, DestroyedCharactersAndGoalsReadAsAbsent) {
    FakeGoal* wall = goal(ZoneGoalKind::ElephantWall, "Wall");
    begin();
    wc::Engine::destroy(root->findChild("Enemy0"));
    wc::Engine::destroy(wall->gameObject());
    step(2);
    // The destroyed enemy keeps its entry in the list, which then reads as null. Freezing and
    // unfreezing walk over that entry and must skip it.
    EXPECT_EQ(zone->zoneCharacters.size(), 1u);
    zone->freezeCharacters();
    zone->unfreezeCharacters();
    EXPECT_FALSE(zone->hasAliveEnemies());
    // Enemy and wall were both destroyed and not defeated or met, yet neither keeps the zone open.
    EXPECT_TRUE(zone->completed);
}

TEST_F(ZoneGoalsTest, TheCagedAnimalIsFreedBeforeTheOtherGoalsAndHoldsTheZone) {
    FakeCage* cage = child(root, "Cage", {0, 0, 0})->addComponent<FakeCage>();
    FakeGoal* wall = goal(ZoneGoalKind::ElephantWall, "Wall");
    child(root, "Final", {0, 0, 0})->addComponent<LevelFinalPoint>();
    begin();
    EXPECT_EQ(zone->levelFinalPoint.get(), nullptr) << "a cage to open destroys the final point";
    EXPECT_EQ(zone->animalCage(), cage);
    killAll(zone);
    // The enemies are dead, so the wall would get its cue within these frames if the cage did not
    // come first. It stays at 0 until the cage reports that it is done.
    step(3);
    EXPECT_GE(cage->rescues, 1);
    EXPECT_EQ(wall->inits, 0);
    cage->done = true;
    step();
    EXPECT_GE(wall->inits, 1);
}

TEST_F(ZoneGoalsTest, ACageWhoseAnimalIsOwnedIsHiddenAndTheFinalPointStays) {
    FakeCage* cage = child(root, "Cage", {0, 0, 0})->addComponent<FakeCage>();
    cage->animal = "Gorilla1";
    GameSettings* s = GameSettings::config();
    ASSERT_NE(s, nullptr);
    child(root, "Final", {0, 0, 0})->addComponent<LevelFinalPoint>();
    // The level scene's roster knows no animal: make one owned.
    AnimalDescription owned;
    // The ID has to equal the one on the cage, since that is how the cage's animal is matched with
    // the roster. With isAvailable set the animal counts as owned, so there is nothing to rescue.
    owned.animalID = "Gorilla1";
    owned.isAvailable = true;
    s->animalsData.push_back(owned);
    begin();
    EXPECT_EQ(zone->animalCage(), nullptr);
    EXPECT_FALSE(cage->gameObject()->activeSelf());
    EXPECT_NE(zone->levelFinalPoint.get(), nullptr);
}

TEST_F(ZoneGoalsTest, ARealCageHoldsTheZoneThreeSecondsThenFreesItsAnimalAndLetsTheCameraGo) {
    GameSettings* s = GameSettings::config();
    ASSERT_NE(s, nullptr);
    // isAvailable is left at its default, so the animal is not owned yet and the cage has to be
    // opened.
    AnimalDescription caged;
    caged.animalID = "Elephant1";
    caged.animalType = AnimalType::Elephant;
    s->animalsData.push_back(caged);
    wc::GameObject* cageRoot = child(root, "CageElephant", {2, 0, 4});
    wc::GameObject* bars = child(cageRoot, "Cage", {0, 0, 0});
    child(cageRoot, "LookPos", {0, 1, 0});
    AnimalCage* cage = cageRoot->addComponent<AnimalCage>();
    cage->animalID = "Elephant1";
    begin();
    killAll(zone);
    step();
    EXPECT_TRUE(cage->rescued);
    EXPECT_TRUE(Player::current()->isFixedLookAtPos) << "the camera turns to the cage at once";
    // The waits add up from the rescue: 0.9 s leaves the bars up, 1.1 s is past their removal at 1
    // s, 2.8 s is still before the release and 3.1 s is past it. The checks sit on both sides of
    // the 1 s and 3 s marks, so an event that comes too early fails as well as one that comes too
    // late.
    stepSeconds(0.9f);
    EXPECT_TRUE(bars->activeSelf());
    stepSeconds(0.2f);
    EXPECT_FALSE(bars->activeSelf()) << "the bars go at 1 s";
    stepSeconds(1.7f);
    EXPECT_FALSE(zone->completed) << "the zone waits for the animal";
    EXPECT_FALSE(GameSettings::IsAnimalAvailable("Elephant1"));
    stepSeconds(0.3f);
    EXPECT_TRUE(cage->completed);
    EXPECT_TRUE(GameSettings::IsAnimalAvailable("Elephant1"));
    EXPECT_TRUE(GameSettings::IsAnimalTypeActive(AnimalType::Elephant)) << "no rewards needed: active at once";
    EXPECT_FALSE(Player::current()->isFixedLookAtPos);
    // The cage completes first and the zone notices it in its own test afterwards, so up to two
    // frames are allowed.
    step(2);
    EXPECT_TRUE(zone->completed);
}

TEST_F(ZoneGoalsTest, IslandCagesThatListEachOtherOpenOnceEachAndOnlyLooseBodiesOpenThem) {
    auto cage = [&](const std::string& name) {
        wc::GameObject* go = child(root, name, {0, 0, 6});
        child(go, "Cage", {0, 0, 0});
        return go->addComponent<IslandCage>();
    };
    IslandCage* a = cage("IslandA");
    IslandCage* b = cage("IslandB");
    IslandCage* c = cage("IslandC");
    // A and B name each other, so opening one leads to the other and back again. A cage that is
    // already activated must end that chain, or the calls would never return. C is in neither list
    // and has to stay shut.
    a->coactivatingCages.emplace_back(b);
    b->coactivatingCages.emplace_back(a);
    begin();
    ASSERT_EQ(IslandCage::AllIslandCages().size(), 3u);
    a->activate(true);
    EXPECT_TRUE(a->activated && b->activated);
    EXPECT_FALSE(b->cage->activeSelf());
    EXPECT_FALSE(c->activated);

    wc::GameObject* thrown = child(root, "Thrown", {0, 0, 6});
    auto* body = thrown->addComponent<wc::Rigidbody>();
    auto* col = thrown->addComponent<wc::SphereCollider>();
    body->setKinematic(true);
    // The trigger is called directly with the collider, so no physics step or real overlap is
    // needed. The same body is tried twice, and the kinematic flag is the one thing that differs.
    c->onTriggerEnter(col);
    EXPECT_FALSE(c->activated) << "a kinematic body does not open it";
    body->setKinematic(false);
    c->onTriggerEnter(col);
    EXPECT_TRUE(c->activated);
}

TEST_F(ZoneGoalsTest, AZoneWithOnlyGoodCharactersCompletesAtOnceWithNoDelay) {
    // The flag is set before the start, because the switch delay depends on whether a living enemy
    // is there at that time. With the one character good there is none, so the delay is 0 and the
    // zone is complete by the end of begin().
    root->findChild("Enemy0")->getComponent<Character>()->isGood = true;
    begin();
    EXPECT_FLOAT_EQ(zone->zoneSwitchDelay, 0);
    EXPECT_TRUE(zone->completed);
}

TEST_F(ZoneGoalsTest, TheFinalPointWalksJumpsAndCompletesTheZoneAfterItsDelay) {
    wc::GameObject* fp = child(root, "Final", {0, 0, 0});
    child(fp, "EnterPoint", {0, 0, 8});
    child(fp, "JumpPoint", {0, 0, 16});
    child(fp, "LookAtPoint", {0, 3, 30});
    // The animation sits on a child and is not assigned to the final point, which has to find it
    // by itself.
    auto* anim = child(fp, "Anim", {0, 0, 0})->addComponent<wc::Animation>();
    anim->playAutomatically = false;
    LevelFinalPoint* point = fp->addComponent<LevelFinalPoint>();
    begin();
    EXPECT_EQ(point->animation.get(), anim);
    killAll(zone);
    step();
    EXPECT_TRUE(point->activated);
    EXPECT_TRUE(player->isFixedLookAtPos);
    EXPECT_EQ(player->fixLookAtPos, wc::Vec3(0, 3, 30));
    // Thirty frames are half a second, and 8 m/s for 0.5 s gives z = 4. The player reaches the
    // enter point after 1 s, so the 90 frames stepped by the next check put the player in the air.
    step(30);  // 8 m at 8 m/s, half-way
    EXPECT_NEAR(z(player), 4, 0.3f);
    EXPECT_NEAR(player->transform()->position().x, 0, 1e-4f) << "a straight line";
    step(60);  // 1.5 s: in the jump from the enter point to the jump point
    EXPECT_GT(player->transform()->position().y, 0.5f);
    // stepUntil() counts from its own call, so the 1.5 s already stepped are added. The expected
    // total is 3.62 s from the activation.
    float landed = 1.5f + stepUntil([&] { return point->completed; }, 5);
    EXPECT_NEAR(landed, 1 + 1 + 0.22f + 1.4f, 0.05f);
    EXPECT_NEAR(z(player), 16, 0.05f);
    EXPECT_TRUE(zone->completed) << "tested after the frame's delayed calls";
}

// Without the two points there is no walk and no jump, so the delay alone decides when the point
// completes. The player's z must stay at 0.
TEST_F(ZoneGoalsTest, AFinalPointWithoutEnterOrJumpPointCompletesAfterItsDelay) {
    LevelFinalPoint* point = child(root, "Final", {0, 0, 0})->addComponent<LevelFinalPoint>();
    point->completeDelay = 0.5f;
    begin();
    killAll(zone);
    step();
    EXPECT_TRUE(point->activated);
    // If this call restarted the delay or queued a second one, the completion would move or come
    // twice.
    point->activate();  // a second call changes nothing
    float took = stepUntil([&] { return zone->completed; }, 3);
    EXPECT_NEAR(took, 0.5f, 0.05f);
    EXPECT_NEAR(z(player), 0, 1e-4f);
}

TEST_F(ZoneTest, AnEnterRecordFiresOnceAfterItsDelayAndALeaveRecordWhenTheZoneIsLeft) {
    makePlayer();
    wc::GameObject* ra = zoneRoot("A", {0, 0, 0}, 1);
    wc::GameObject* rb = zoneRoot("B", {0, 0, 29}, 1);
    wc::GameObject* shown = wc::GameObject::create("Shown");
    shown->setActive(false);
    wc::GameObject* hidden = wc::GameObject::create("Hidden");
    wc::GameObject* onLeave = wc::GameObject::create("OnLeave");
    onLeave->setActive(false);
    ActionZone* a = addZone(ra, true);
    // B is linked as the next zone but is not marked first, so A is the zone that becomes active
    // at the load.
    ActionZone* b = addZone(rb);
    link(a, b);
    ActionaZoneChangeActionData enter;
    // isEnterTrigger keeps its default here, which makes this an enter record. The leave record
    // below has to switch it off.
    enter.activateDelay = 1.5f;
    enter.objectToActivate = {shown};
    enter.objectToDeactivate = {hidden};
    ActionaZoneChangeActionData leave;
    leave.isEnterTrigger = false;
    leave.objectToActivate = {onLeave};
    // The list holds copies of the two records, so the activated flag has to be read from the
    // zone's list and not from the local variables.
    a->zoneChangeTriggers = {enter, leave};
    show({ra, rb});
    step();
    EXPECT_TRUE(a->zoneChangeTriggers[0].activated) << "the first zone's records fire at the load";
    EXPECT_TRUE(a->zoneCharacters[0]->freezed) << "its characters wait for the start";
    // The record is marked as activated at once, while its objects change after the delay of 1.5
    // s. The mark is what stops a second activation from queuing it again.
    EXPECT_FALSE(shown->activeSelf());
    float took = stepUntil([&] { return shown->activeSelf(); }, 3);
    EXPECT_NEAR(took, 1.5f, 0.05f);
    EXPECT_FALSE(hidden->activeSelf());
    // Leaving fires the leave record, which has no delay of its own here, so its object can be
    // checked right away.
    a->deactivateZone();
    a->activateZone();
    EXPECT_TRUE(onLeave->activeSelf());
    shown->setActive(false);
    // 120 frames are 2 s, longer than the 1.5 s delay. A record that fired again would have shown
    // the object by then.
    step(120);
    EXPECT_FALSE(shown->activeSelf()) << "a second activation fires nothing";
    GameController::StartGame();
    step();
    EXPECT_FALSE(a->zoneCharacters[0]->freezed);
}

TEST_F(ZoneTest, AQueuedStartIsSkippedForAZoneDestroyedBeforeTheStart) {
    wc::GameObject* r = zoneRoot("A", {0, 0, 0}, 1);
    addZone(r, true);
    show({r});
    step();
    // The zone is loaded but the game has not started, so its start waits in the queue as one
    // entry. Destroying the zone does not have to remove that entry. The start must skip it
    // without touching the dead zone, and leave the queue empty.
    EXPECT_EQ(GameStartCallbacks::count(), 1);
    wc::Engine::destroy(r);
    step();
    GameController::StartGame();
    step();
    EXPECT_EQ(GameStartCallbacks::count(), 0);
}

TEST_F(ZoneTest, CharactersAddedAfterTheStartJoinTheZone) {
    wc::GameObject* r = zoneRoot("A", {0, 0, 0}, 0);
    ActionZone* zone = addZone(r, true);
    Character* early = wc::GameObject::create("Early")->addComponent<Character>();
    // The zone is added but its tree is not shown yet, so this character is ignored and not kept
    // for later. The last check confirms that it never joins.
    zone->addNewCharacter(early);
    EXPECT_TRUE(zone->zoneCharacters.empty()) << "nothing before the start step";
    show({r});
    step();
    Character* late = wc::GameObject::create("Late")->addComponent<Character>();
    zone->addNewCharacter(late);
    EXPECT_TRUE(zone->doesCharacterBelongsThisZone(late));
    // The manager answers for the current zone, which is this one, so both questions must agree.
    EXPECT_TRUE(ActionsZonesManager::DoesCharacterBelongsCurZone(late));
    EXPECT_FALSE(ActionsZonesManager::DoesCharacterBelongsCurZone(early));
}

TEST_F(ZoneTest, ALevelTemplateLeftInTheSceneHidesItself) {
    wc::GameObject* left = wc::GameObject::create("Level1");
    left->setActive(false);
    left->addComponent<LevelObject>();
    left->setActive(true);
    EXPECT_FALSE(left->activeSelf());
    wc::GameObject* loaded = wc::GameObject::create("Level2");
    loaded->setActive(false);
    // isRuntime is set while the object is inactive, because the choice to hide is made on
    // activation. The first object lacks the flag and switches itself off.
    loaded->addComponent<LevelObject>()->isRuntime = true;
    loaded->setActive(true);
    EXPECT_TRUE(loaded->activeSelf());
}

}  // namespace
}  // namespace game::test
