/*
 * Plays finger input against the full player scene and checks which animal is called, where it
 * appears and whether the button's charge is spent. A tap goes from a screen point through the
 * camera to a point in the world; the selected button supplies the animal type, and the spawn
 * follows about 0.1 s later. SpawnLog listens to the static spawn events and keeps the positions
 * and the order of the reports. Refused calls are recognised by an empty log together with a full
 * charge. A test has to call start() before it uses the camera, the buttons or the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/level/ChasingMode.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/CalledAnimal.h"
#include "tests/game/player/PlayerScene.h"

namespace game::test {

// Declared in PlayerScene.h but defined here, so another test file that calls it must be linked
// with this one. It reads the current rig's camera and therefore needs a loaded scene.
wc::Vec2 PlayerScene::screenOf(const wc::Vec3& world) const {
    wc::Vec3 s = Player::current()->camera->worldToScreenPoint(world);
    return {s.x, s.y};
}

// Records every spawn the hub reports.
class SpawnLog : public wc::Component {
public:
    std::vector<std::pair<AnimalType, wc::Vec3>> spawns;
    std::vector<std::string> order;
    void onType(AnimalType t, wc::Component* a) {
        // The position is copied at the moment of the report, so later movement of the animal does
        // not change what the tests compare.
        spawns.emplace_back(t, a->transform()->position());
        order.push_back("type");
    }
    void onAny(wc::Component*) { order.push_back("any"); }
    void onAnyNA() { order.push_back("anyNA"); }
    void onEagle(CalledAnimal*) { order.push_back("eagle"); }
    void onEagleNA() { order.push_back("eagleNA"); }
    // The type event is subscribed first although it is expected last in the log; the recorded
    // order is thus the order of raising, not of subscribing.
    void listen() {
        AnimalsEventsManager::OnAnimalTypeSpawn.add(this, &SpawnLog::onType);
        AnimalsEventsManager::OnAnimalSpawn.add(this, &SpawnLog::onAny);
        AnimalsEventsManager::OnAnimalSpawnNA.add(this, &SpawnLog::onAnyNA);
        AnimalsEventsManager::OnEagleSpawn.add(this, &SpawnLog::onEagle);
        AnimalsEventsManager::OnEagleSpawnNA.add(this, &SpawnLog::onEagleNA);
    }
};

class PlayerCallingTest : public PlayerScene {
protected:
    // Creates and subscribes the log once. A second subscription would double the entries, because
    // a listener added twice is called twice.
    SpawnLog* log() {
        if (!log_) {
            log_ = wc::GameObject::create("Log")->addComponent<SpawnLog>();
            log_->listen();
        }
        return log_;
    }
    void select(AnimalType t) {
        AnimalButton::OnAnimalBtnSelected(button(t));
        step();  // past the frame of the selection
    }
    void start(const json& extra = json::array()) {
        load(extra);
        log();
    }
    SpawnLog* log_ = nullptr;
};

TEST_F(PlayerCallingTest, ATapOnTheWorldCallsTheSelectedGorillaThereAndSpendsTheCharge) {
    start();
    const wc::Vec3 target(1, 0, 8);
    // The target lies on the ground's top face at y = 0, so the ray through its screen point hits
    // the ground at the target itself.
    tap(screenOf(target));
    EXPECT_TRUE(Player::current()->isThrowing);
    EXPECT_TRUE(log()->spawns.empty());  // the release comes 0.1 s later
    step(8);
    ASSERT_EQ(log()->spawns.size(), 1u);
    EXPECT_EQ(log()->spawns[0].first, AnimalType::Gorilla);
    EXPECT_NEAR(glm::length(log()->spawns[0].second - target), 0, 0.05f);
    AnimalButton* b = button(AnimalType::Gorilla);
    // At most some ten frames have passed since the charge was spent, about 0.17 s of 4 s, which
    // is a coefficient near 0.04.
    EXPECT_LT(b->chargeCoef(), 0.1f);
    EXPECT_FALSE(b->canUse());
    step(60 * 4);
    EXPECT_TRUE(b->canUse());  // recharged over its 4 s
    EXPECT_FALSE(Player::current()->isThrowing);
}

TEST_F(PlayerCallingTest, TheTemplatesAreHiddenCopiesThatNeverStart) {
    start();
    Player* p = Player::current();
    ASSERT_TRUE(p->gorillaPrefab && p->elephantPrefab && p->eaglePrefab);
    for (CalledAnimal* a : {p->gorillaPrefab.get(), p->elephantPrefab.get(), p->eaglePrefab.get()}) {
        EXPECT_FALSE(a->gameObject()->activeInHierarchy());
        EXPECT_FALSE(a->started());
    }
    EXPECT_EQ(Player::GorillaPrefab()->animalType, AnimalType::Gorilla);
    // The templates are inactive, so the search for objects of this type does not list them.
    EXPECT_EQ(wc::GameObject::findObjectsOfType<CalledAnimal>().size(), 0u);
}

TEST_F(PlayerCallingTest, ATapOnTheBarOrWithAnUnchargedButtonCallsNothing) {
    start();
    // The button is 200 pixels wide and high and sits in the bottom-left corner, so (100, 100)
    // falls on it.
    tap({100, 100});  // on the gorilla button
    step(10);
    EXPECT_TRUE(log()->spawns.empty());
    EXPECT_FALSE(button(AnimalType::Gorilla)->isIndicatingUncharged);

    // Empties the charge directly, so that the next tap fails for lack of charge and not because
    // of its place.
    button(AnimalType::Gorilla)->chargeTimeElapsed = 0;
    step();
    tap(screenOf({0, 0, 8}));
    step(10);
    EXPECT_TRUE(log()->spawns.empty());
    EXPECT_TRUE(button(AnimalType::Gorilla)->isIndicatingUncharged);
    EXPECT_TRUE(button(AnimalType::Gorilla)->unchargedIndicator->activeSelf());
    // The flash lasts 72 frames: it still runs 10 frames after the tap and is over after 80 more.
    step(80);  // the 1.2 s flash ends hidden
    EXPECT_FALSE(button(AnimalType::Gorilla)->isIndicatingUncharged);
    EXPECT_FALSE(button(AnimalType::Gorilla)->unchargedIndicator->activeSelf());
}

TEST_F(PlayerCallingTest, AFingerDraggedOffAButtonCallsAtTheLiftingPoint) {
    start();
    const wc::Vec3 target(-2, 0, 10);
    // The press starts on the button and the release comes over the world. The spawn is expected
    // at the release point, since the press point is on the bar.
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, {100, 100});
    step(2);
    wc::Input::feedPointer(wc::PointerEventType::Move, 0, screenOf(target));
    step();
    wc::Input::feedPointer(wc::PointerEventType::Up, 0, screenOf(target));
    step(10);
    ASSERT_EQ(log()->spawns.size(), 1u);
    EXPECT_NEAR(glm::length(log()->spawns[0].second - target), 0, 0.05f);

    // Let go over the button itself: nothing more.
    button(AnimalType::Gorilla)->forceCharge();
    // The button was recharged just before, so an empty charge cannot be the reason why nothing is
    // called.
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, {100, 100});
    step(2);
    wc::Input::feedPointer(wc::PointerEventType::Up, 0, {100, 100});
    step(10);
    EXPECT_EQ(log()->spawns.size(), 1u);
}

TEST_F(PlayerCallingTest, AGorillaOutsideTheCurrentZoneOrPastTheWorldIsRefusedWithoutSpendingTheCharge) {
    // Zone2's ground covers z from 40 to 50, while Zone1's ends at z = 30. On its way to z = 45
    // the tap's ray is still about 0.67 m up at z = 30, so it clears Zone1 and hits the ground of
    // a zone that is not current.
    start(json::array({{{"name", "Zone2"}, {"position", {0, 0, 40}}, {"components", {{{"type", "ActionZone"}}}},
                       {"children", {{{"name", "Ground"}, {"position", {0, -0.5, 5}},
                                      {"components", {{{"type", "BoxCollider"}, {"size", {10, 1, 10}}}}}}}}}}));
    tap(screenOf({0, 0, 45}));  // the next zone's ground
    step(10);
    // The point is higher than the camera at y = 2, so the ray climbs and meets no ground.
    tap(screenOf({0, 5, 80}));  // nothing under the point
    step(10);
    EXPECT_TRUE(log()->spawns.empty());
    EXPECT_TRUE(button(AnimalType::Gorilla)->canUse());
    // No current zone at all: still nothing.
    ActionsZonesManager::setCurZone(nullptr);
    tap(screenOf({0, 0, 8}));
    step(10);
    EXPECT_TRUE(log()->spawns.empty());
    EXPECT_EQ(button(AnimalType::Gorilla)->chargeCoef(), 1.f);
}

TEST_F(PlayerCallingTest, InAChaseTheGorillaLandsAtHeightZeroWithoutAZone) {
    // The road's top is at 0.3 + 0.5 = 0.8 m. The tap aims at that height, yet the gorilla is
    // expected at exactly 0, so its height does not come from the hit point.
    start(json::array({{{"name", "ChasingMode"}, {"components", {{{"type", "ChasingMode"}}}}},
                      {{"name", "Road"}, {"position", {0, 0.3, 30}}, {"components", {{{"type", "BoxCollider"}, {"size", {10, 1, 10}}}}}}}));
    ActionsZonesManager::setCurZone(nullptr);
    ASSERT_TRUE(ChasingMode::IsActive());
    tap(screenOf({0, 0.8f, 30}));
    step(10);
    ASSERT_EQ(log()->spawns.size(), 1u);
    EXPECT_EQ(log()->spawns[0].second.y, 0.f);
    EXPECT_NEAR(log()->spawns[0].second.z, 30, 0.2f);
}

TEST_F(PlayerCallingTest, TheElephantStartsBesideThePlayerOppositeTheTapAndNeedsAZone) {
    start();
    wc::GameObject::find("ElephantBtn")->setActive(true);
    select(AnimalType::Elephant);
    // A tap at x = 4 is expected to start the elephant on the other side, at x = -3.
    tap(screenOf({4, 0, 10}));  // right of the view
    step(10);
    ASSERT_EQ(log()->spawns.size(), 1u);
    EXPECT_EQ(log()->spawns[0].first, AnimalType::Elephant);
    const wc::Vec3 start = log()->spawns[0].second;
    EXPECT_NEAR(start.x, -3, 0.01f);
    EXPECT_NEAR(start.y, 0.02f, 1e-4f);
    EXPECT_NEAR(start.z, 0, 0.01f);
    EXPECT_TRUE(Player::current()->isShakingCamera);

    ActionsZonesManager::setCurZone(nullptr);
    // Refills the charge spent by the first call, so that the missing zone is what refuses the
    // second one.
    button(AnimalType::Elephant)->forceCharge();
    step(30);
    tap(screenOf({4, 0, 10}));
    step(10);
    EXPECT_EQ(log()->spawns.size(), 1u);
    EXPECT_EQ(button(AnimalType::Elephant)->chargeCoef(), 1.f);
}

TEST_F(PlayerCallingTest, TheEagleStartsAtTheLaunchPointAndTheHubReportsItInOrder) {
    start();
    wc::GameObject::find("EagleBtn")->setActive(true);
    select(AnimalType::Eagle);
    log();
    tap(screenOf({0, 0, 10}));
    step(10);
    ASSERT_EQ(log()->spawns.size(), 1u);
    // This is the position of ThrowPos in the scene; the eagle starts there and not at the tapped
    // point.
    EXPECT_NEAR(glm::length(log()->spawns[0].second - wc::Vec3(0, 1.8f, 1.2f)), 0, 1e-3f);
    EXPECT_EQ(log()->order, (std::vector<std::string>{"any", "anyNA", "eagle", "eagleNA", "type"}));
}

TEST_F(PlayerCallingTest, ACallWithoutLaunchPointOrTemplateIsRefusedAndKeepsTheCharge) {
    start();
    wc::GameObject::find("EagleBtn")->setActive(true);
    select(AnimalType::Eagle);
    // The launch point is taken away first and the gorilla's template later, so each refusal has
    // its own single cause.
    Player::current()->throwPosObj.reset();
    tap(screenOf({0, 0, 10}));
    step(10);
    EXPECT_EQ(button(AnimalType::Eagle)->chargeCoef(), 1.f);
    select(AnimalType::Gorilla);
    wc::Engine::destroyImmediate(Player::current()->gorillaPrefab->gameObject());
    tap(screenOf({0, 0, 10}));
    step(10);
    EXPECT_TRUE(log()->spawns.empty());
    EXPECT_EQ(button(AnimalType::Gorilla)->chargeCoef(), 1.f);
}

TEST_F(PlayerCallingTest, TheDetonatorPressOfAFrameCallsNoAnimal) {
    start();
    Player* p = Player::current();
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, screenOf({0, 0, 8}));
    // Sent after the pointer went down but before the frame runs, so both presses belong to the
    // same frame and the detonator has to win.
    p->onExpControllerButtonPress();
    step();
    wc::Input::feedPointer(wc::PointerEventType::Up, 0, screenOf({0, 0, 8}));
    step(10);
    EXPECT_TRUE(log()->spawns.empty());
    EXPECT_TRUE(p->isExplodeActivating);
    // The activation outlasts the first 11 frames and has to be over after 30 more.
    step(30);
    EXPECT_FALSE(p->isExplodeActivating);
}

}  // namespace game::test
