/*
 * Plays the bee gun in a small level and checks firing, stings, damage, panic, the power-up bonus
 * and the sting marks. Some tests feed a finger to Input and let the gun spawn bees, which the log
 * component counts; others place a bee themselves or sting directly, to control the timing. A bee
 * first hits, then stings a moment later and then disappears, so most checks are about what has
 * happened after a given number of frames, with 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UIModule.h"
#include "game/animals/Bee.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/player/AnimalButton.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/BeesGun.h"
#include "game/player/Player.h"
#include "game/player/StingObject.h"
#include "tests/support/game/CharacterTest.h"

namespace game::test {

using nlohmann::json;

// Counts the bees the hub reports.
class BeeSpawnLog : public wc::Component {
public:
    int bees = 0;
    // Paired with the removal in onDisable, so the hub holds no handler of a log that is switched
    // off or destroyed.
    void onEnable() override { AnimalsEventsManager::OnSpecialSpawn.add(this, &BeeSpawnLog::spawned); }
    void onDisable() override { AnimalsEventsManager::OnSpecialSpawn.remove(this, &BeeSpawnLog::spawned); }
    void spawned(wc::Component*) { ++bees; }
};

// A zone with one enemy 8 m ahead of the rig (camera, hands, launch point), the shipped bee
// gun and sting model, and the bees button in the top-left corner of a 720x1280 screen.
class BeeTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        wc::installTween();
        wc::installInput();
        wc::installUI();
        wc::Application::setScreen(720, 1280, 320);
    }

    // The player finds its launch point by the path Player/ThrowPos, so the names of the root and
    // of that child have to stay in step with the throwPosObj field. The camera carries the
    // MainCamera tag because screenOf asks for the main camera.
    static json rig() {
        auto hand = [](const char* name, float x) {
            return json{{"name", name}, {"position", {x, 1.4, 0.6}}, {"components", {{{"type", "Animator"}}}}};
        };
        return {{"name", "Player"},
                {"components", {{{"type", "Player"}, {"throwPosObj", "Player/ThrowPos"}}}},
                {"children",
                 {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 2, 0}},
                   {"components", {{{"type", "Camera"}, {"fieldOfView", 60}}}}},
                  hand("LeftHand", -0.3f), hand("RightHand", 0.3f),
                  {{"name", "ThrowPos"}, {"position", {0, 1.8, 1.2}}}}}};
    }
    static json beesButton() {
        // Anchors and pivot at the top-left corner with a size of 200 cover x from 0 to 200 and y
        // from 1080 to 1280, since y grows upward. The point (100, 1180) used by the button test
        // is the middle.
        json rt = {{"type", "RectTransform"}, {"anchorMin", {0, 1}}, {"anchorMax", {0, 1}}, {"pivot", {0, 1}},
                   {"sizeDelta", {200, 200}}};
        return {{"name", "HUD"},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                {"children",
                 {{{"name", "BeesBtn"},
                   {"components", {rt, {{"type", "Image"}}, {{"type", "BeesGunAnimalButton"}, {"animalType", "Special"}}}},
                   {"children", {{{"name", "Selector"}, {"components", {{{"type", "RectTransform"}}}}}}}}}}};
    }
    // The level in bee mode, started, with the bees button past its first selected frame.
    void loadBeeLevel(const json& enemyFields = json::object(), bool powerUp = false) {
        // The third root is the rig and the fourth the gun; enemyFields are merged into the one
        // enemy, named Target, which the tests look up by that name.
        loadLevel(json::array({ground(), zone("Zone1", {0, 0, 0}, json::array({character("Target", {0, 0, 8}, "Characters/Enemy", enemyFields)})),
                               rig(), {{"name", "BeesGun"}, {"components", {{{"type", "BeesGun"}, {"beePrefab", "Animals/Bee1"}}}}},
                               beesButton()}),
                  {{"beesStingsCloneBasePrefab", "Characters/StingsModel"}});
        // Created before the game starts, so that it is listening when the first bee can appear.
        log_ = wc::GameObject::create("Log")->addComponent<BeeSpawnLog>();
        // Bee mode, and the bonus if asked for, are set up before StartGame, so the level already
        // starts in that state.
        GameController::current()->activateBeeMode();
        if (powerUp) GameController::StartPowerUpBonus();
        GameController::StartGame();
        step(2);
    }
    // Turns a world point into a touch position for the present camera; the depth is dropped. It
    // needs a loaded level.
    static wc::Vec2 screenOf(const wc::Vec3& world) {
        wc::Vec3 s = wc::Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    static int shownMarks(Character* c) {
        int n = 0;
        // The search includes inactive objects, and activeSelf then picks the marks that are
        // switched on; each one adds 1 to the sum.
        for (StingObject* s : c->gameObject()->getComponentsInChildren<StingObject>(true)) n += s->gameObject()->activeSelf();
        return n;
    }
    // A bee of the shipped template 1 m in front of the target's chest, launched at it.
    Bee* launchBeeAtTarget(float lifetime = 4) {
        wc::GameObject* go = wc::instantiate(wc::TemplateRef("Animals/Bee1"));
        go->transform()->setPosition({0, 1.3f, 7});
        Bee* bee = go->getComponent<Bee>();
        // Set before the launch. Head and body damage are both 1, so the lives lost equal the
        // stings that landed, wherever the bee hits.
        bee->lifetime = lifetime;
        bee->damage = 1;
        bee->damageHead = 1;
        bee->launchAtPos({0, 1.3f, 8});
        return bee;
    }

    // Null until loadBeeLevel runs; the object in the scene owns it.
    BeeSpawnLog* log_ = nullptr;
};

TEST_F(BeeTest, HoldingTheFingerOneSecondFiresFourBeesAndANewPressOneMore) {
    loadBeeLevel();
    Character* target = find("Target");
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(Player::current()->getCurrentAnimalType(), AnimalType::Special);
    const float lives = target->lifes;
    // Half a second without a touch, to show that the gun does not fire merely because bees are
    // selected.
    step(30);
    EXPECT_EQ(log_->bees, 0);  // no finger, no bee

    const wc::Vec2 chest = screenOf({0, 1.3f, 8});
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, chest);
    // One second of holding gives four bees, the first at the press and the others at the gun's
    // own pace.
    step(60);
    EXPECT_EQ(log_->bees, 4);
    EXPECT_TRUE(BeesGun::current()->isShooting);
    EXPECT_NEAR(BeesGun::current()->throwPos.z, target->transform()->position().z, 0.5f);  // it walks up
    wc::Input::feedPointer(wc::PointerEventType::Up, 0, chest);
    step();
    EXPECT_FALSE(BeesGun::current()->isShooting);
    // A new press fires at once, whatever was left of the cooldown.
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, chest);
    step();
    // One frame after the new press the count goes from 4 to 5.
    EXPECT_EQ(log_->bees, 5);
    wc::Input::feedPointer(wc::PointerEventType::Up, 0, chest);
    step(60);
    EXPECT_EQ(log_->bees, 5);
    // Each bee stung once, grew a mark and was gone 0.4 s after its hit.
    EXPECT_EQ(target->numBeesStings, 5);
    EXPECT_FLOAT_EQ(target->lifes, lives - 5);
    // At least one and not five, because several stings can go to the same mark and make it grow.
    EXPECT_GE(shownMarks(target), 1);
    EXPECT_TRUE(Bee::AllBees().empty());
}

TEST_F(BeeTest, APressOnTheBeesButtonFiresNothing) {
    loadBeeLevel();
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, {100, 1180});
    // Half a second of holding would fire several bees if the press reached the gun through the
    // button.
    step(30);
    wc::Input::feedPointer(wc::PointerEventType::Up, 0, {100, 1180});
    step();
    EXPECT_EQ(log_->bees, 0);
}

TEST_F(BeeTest, UnderThePowerUpBonusABeeStingsDoubleAndCountsThree) {
    loadBeeLevel(json::object(), true);
    ASSERT_TRUE(GameController::IsPowerUpActive());
    BeesGun* gun = BeesGun::current();
    gun->beesPowerUpMat = wc::AssetRef<wc::Material>("Materials/PowerUpBee");
    gun->wasGameStarted = false;  // dressed the first frame it sees the level started
    step();
    Character* target = find("Target");
    const float lives = target->lifes;
    wc::Input::feedPointer(wc::PointerEventType::Down, 0, screenOf({0, 1.3f, 8}));
    // A single frame with the finger down fires one bee; the release that follows keeps a second
    // from muddying the numbers below.
    step();
    ASSERT_EQ(log_->bees, 1);
    wc::Input::feedPointer(wc::PointerEventType::Up, 0, screenOf({0, 1.3f, 8}));
    step(40);
    // One bee counts as three stings but takes 2 lives, double the 1 a bee takes without the
    // bonus, so the two multipliers are separate.
    EXPECT_EQ(target->numBeesStings, 3);
    EXPECT_FLOAT_EQ(target->lifes, lives - 2);
    // Includes inactive renderers, because the whole base bee has to wear the bonus material,
    // hidden parts too. The pointers are compared, so an equal but separate material would fail.
    for (wc::Renderer* r : gun->baseBee->gameObject()->getComponentsInChildren<wc::Renderer>(true))
        EXPECT_EQ(r->sharedMaterial().get(), gun->beesPowerUpMat.get());
}

TEST_F(BeeTest, StingsCountTowardThePanicAndTheUpperBodyReacts) {
    loadBeeLevel({{"numBeesStingsToPanic", 3}});
    Character* target = find("Target");
    ASSERT_NE(target, nullptr);
    wc::Ref<Bee> bee(launchBeeAtTarget());
    // Each call below adds 2: the count is 2 after the first, under the limit of 3, and 4 after
    // the second.
    bee->stingsMul = 2;
    // Layer 1 is the upper body. A blend may still be running after two frames, so the state
    // counts whether it is the current one or the next.
    auto upperBodyGoesTo = [&](const char* state) {
        return target->animator->currentState(1).isName(state) || target->animator->nextState(1).isName(state);
    };
    bee->stingCharacter(target, false);
    step(2);
    EXPECT_FALSE(target->isPanicRun);
    EXPECT_TRUE(upperBodyGoesTo("BeeHitReaction"));
    bee->stingCharacter(target, false);  // the fourth sting: past 3, and the loop's count
    step(2);
    EXPECT_EQ(target->numBeesStings, 4);
    EXPECT_TRUE(target->isPanicRun);
    EXPECT_TRUE(upperBodyGoesTo("BeeHitReactionLoop"));
}

TEST_F(BeeTest, ABeeThatHitStingsEvenWhenItsLifetimeRunsOutMeanwhile) {
    loadBeeLevel();
    Character* target = find("Target");
    wc::Ref<Bee> bee(launchBeeAtTarget(0.1f));
    // Four frames are about 0.07 seconds: the bee has covered the metre and hit, but neither its
    // lifetime of 0.1 seconds nor the sting delay is over.
    step(4);
    ASSERT_TRUE(bee);
    ASSERT_TRUE(bee->hittedChar);
    EXPECT_TRUE(bee->body->isKinematic());
    step(12);  // past the 0.1 s lifetime and the 0.15 s sting
    // 16 frames, about 0.27 seconds, have passed since the launch. The lifetime ran out in between
    // and must not cancel the sting.
    EXPECT_EQ(target->numBeesStings, 1);
    EXPECT_EQ(shownMarks(target), 1);
    step(20);
    // The reference turns false once the bee is destroyed, so this proves that it is gone.
    EXPECT_FALSE(bee);
}

TEST_F(BeeTest, ABeeGoneBeforeItsStingDoesNothingMore) {
    loadBeeLevel();
    Character* target = find("Target");
    const float lives = target->lifes;
    wc::Ref<Bee> bee(launchBeeAtTarget());
    step(4);
    // Checks that the bee has hit but not yet been removed; otherwise destroying it would not test
    // a pending sting.
    ASSERT_TRUE(bee && bee->hittedChar);
    wc::Engine::destroy(bee->gameObject());
    // Longer than the 0.15 second delay, so a sting left pending would have landed by now.
    step(40);
    EXPECT_EQ(target->numBeesStings, 0);
    EXPECT_FLOAT_EQ(target->lifes, lives);
}

TEST_F(BeeTest, AMarkGrowsOnePhaseASting) {
    loadBeeLevel();
    // Makes a mark whose authored size is 3. Growth is divided over the phases, so with 3 phases
    // each sting adds 1 to the scale.
    auto mark = [](int phases) {
        wc::GameObject* go = wc::GameObject::create("Mark");
        go->transform()->setLocalScale(wc::Vec3(3));
        auto* s = go->addComponent<StingObject>();
        s->numPhases = phases;
        return s;
    };
    StingObject* s = mark(3);
    // Adding the component hides the mark until its first sting.
    EXPECT_FALSE(s->gameObject()->activeSelf());
    // Kept apart from the component, which removes itself after the last phase while the object
    // stays.
    wc::Transform* t = s->transform();
    s->activate();
    EXPECT_TRUE(t->gameObject()->activeSelf());
    // The first sting starts the growth from 0.1 and not from the authored size.
    EXPECT_FLOAT_EQ(t->localScale().x, 0.1f);
    // 20 frames, a third of a second, are enough for a phase to finish.
    step(20);
    EXPECT_NEAR(t->localScale().x, 1, 1e-3f);
    s->activate();
    step(20);
    EXPECT_NEAR(t->localScale().x, 2, 1e-3f);
    s->activate();
    step(20);
    EXPECT_NEAR(t->localScale().x, 3, 1e-3f);
    EXPECT_EQ(t->gameObject()->getComponent<StingObject>(), nullptr);  // no longer a target

    // A count of 0 or below grows the mark in one sting.
    StingObject* once = mark(0);
    wc::Transform* t0 = once->transform();
    once->activate();
    step(20);
    EXPECT_NEAR(t0->localScale().x, 3, 1e-3f);
    EXPECT_EQ(t0->gameObject()->getComponent<StingObject>(), nullptr);
}

}  // namespace game::test
