/*
 * Tests callbacks hung on an Animator, either at a moment within a clip or on leaving a state. The
 * fixture writes two clips and a controller, then loads figures A and B that play them. A test
 * registers lambdas through AnimationHelper, steps the game and checks what ran and when. Timed
 * callbacks are kept in an AnimationEventsHandler on the figure, which keeps the figures apart
 * although they share clips.
 */
#include "game/util/AnimationHelper.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/util/AnimationEventsHandler.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

// Two figures sharing one controller: "Swing" (1 s, 20 frames a second) runs once and
// hands over to a looping "Idle".
class AnimationHelperTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        writeResource("Anim/Swing", {{"length", 1.0}, {"frameRate", 20}, {"tracks", json::object()}});
        writeResource("Anim/Idle", {{"length", 1.0}, {"loop", true}});
        writeResource("Anim/Ctrl",
                      {{"layers",
                        {{{"name", "Base"},
                          {"default", "Swing"},
                          {"states", {{{"name", "Swing"}, {"clip", "Anim/Swing"}}, {{"name", "Idle"}, {"clip", "Anim/Idle"}}}},
                          {"transitions", {{{"from", "Swing"}, {"to", "Idle"}, {"exitTime", 1}, {"duration", 0}}}}}}}});
        loadScene({figure("A"), figure("B")});
        a = wc::GameObject::find("A")->getComponent<wc::Animator>();
        b = wc::GameObject::find("B")->getComponent<wc::Animator>();
    }
    static json figure(const std::string& name) {
        return {{"name", name}, {"components", {{{"type", "Animator"}, {"controller", "Anim/Ctrl"}}}}};
    }
    wc::Animator* a = nullptr;
    wc::Animator* b = nullptr;
};

TEST_F(AnimationHelperTest, EventAtTimeAndFrameRunOnlyForTheirAnimator) {
    float atTime = -1, atFrame = -1;
    int onB = 0;
    step(1);
    // The recorded values are absolute game times, so they match clip times only because Swing
    // starts with the scene. The tolerance of 1/30 s is there because a callback can run only
    // during a frame.
    ASSERT_TRUE(AnimationHelper::AddEventAtTime(a, "Swing", 0.5f, [&] { atTime = wc::Time::time(); }));
    ASSERT_TRUE(AnimationHelper::AddEventAtFrame(a, "Swing", 15, [&] { atFrame = wc::Time::time(); }));  // 0.75 s
    ASSERT_TRUE(AnimationHelper::AddEventAtTime(b, "Swing", 0.25f, [&] { ++onB; }));
    EXPECT_TRUE(a->getComponent<AnimationEventsHandler>());
    step(60);
    EXPECT_NEAR(atTime, 0.5f, 1.f / 30);
    EXPECT_NEAR(atFrame, 0.75f, 1.f / 30);
    EXPECT_EQ(onB, 1);  // the shared clip raised A's events on B too; B ran only its own
    // Both of A's callbacks have run by now, so entries stay registered after firing, and B's is
    // not among them.
    EXPECT_EQ(a->getComponent<AnimationEventsHandler>()->callBacks.size(), 2u);
}

TEST_F(AnimationHelperTest, MissingClipIsRefused) {
    EXPECT_FALSE(AnimationHelper::AddEventAtTime(a, "Throw", 0.1f, [] {}));
    EXPECT_FALSE(AnimationHelper::AddEventAtFrame(nullptr, "Swing", 1, [] {}));
    // A refused request must not leave an empty handler component on the figure.
    EXPECT_FALSE(a->getComponent<AnimationEventsHandler>());
}

TEST_F(AnimationHelperTest, StateExitRunsOnceWhenTheStateIsLeft) {
    int exits = 0, wrongLayer = 0, idleExits = 0;
    ASSERT_TRUE(AnimationHelper::AddEventAtStateExit(a, "Swing", [&] { ++exits; }));
    // The controller has a single layer, index 0. Registering on layer 1 is still accepted, but
    // the callback stays silent.
    ASSERT_TRUE(AnimationHelper::AddEventAtStateExit(a, "Swing", 1, [&] { ++wrongLayer; }));
    ASSERT_TRUE(AnimationHelper::AddEventAtStateExit(a, "Idle", 0, [&] { ++idleExits; }));
    step(30);
    EXPECT_EQ(exits, 0);
    step(60);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(wrongLayer, 0);
    EXPECT_EQ(idleExits, 0);
    // Idle loops and has no transition out, so forcing Swing is what makes it exit.
    a->play("Swing", 0, 0);
    step(2);
    EXPECT_EQ(idleExits, 1);
}

}  // namespace game::test
