/*
 * Runs the state-machine animator on a small rig and checks fades, events, triggers, parameters,
 * layers, overrides and root motion. Most tests build a controller from JSON, attach it through
 * makeRig, advance whole frames and read the state, the local x of the rig's parts or the event
 * log. The clips hold constant positions, so an x value tells which state, or what blend of two,
 * is showing.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/animation/RootMotionHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Euler.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace wc::test {
namespace {

// One frame at 60 per second, the unit of the step counts in these tests: 30 frames are half a
// second.
constexpr float kDt = 1.f / 60.f;

// "Box" sits at x 0 in A (looping, 1 s, events "a" at 0 and "b" at 0.5) and at x 10 in
// B (2 s, once); "Arm" follows the same values.
std::shared_ptr<AnimationClip> clipA() {
    // Static, so all rigs share this one clip and no test may change it. Its two equal keys keep
    // both parts at x 0 for the whole pass.
    static auto c = clipFrom(R"({"name": "A", "length": 1, "loop": true, "interpolation": "linear",
        "tracks": {"Box": {"position": [[0, 0, 0, 0], [1, 0, 0, 0]]}, "Arm": {"position": [[0, 0, 0, 0], [1, 0, 0, 0]]}},
        "events": [{"time": 0, "function": "a"}, {"time": 0.5, "function": "b"}]})", "A");
    return c;
}
// A single key holds `x` for the whole clip, so `length` affects only timing. The numbers are
// written into the JSON text, and `name` is what the clip is known by.
std::shared_ptr<AnimationClip> constantClip(const std::string& name, float x, float length = 2, bool loop = false) {
    return clipFrom(R"({"length": )" + std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") +
                        R"(, "tracks": {"Box": {"position": [[0, )" + std::to_string(x) + R"(, 0, 0]]},
                        "Arm": {"position": [[0, )" + std::to_string(x) + R"(, 0, 0]]}}})",
                    name);
}

// The only transition is A to B on "Go"; C is reached by direct calls alone. "Run" drives no
// transition and serves the parameter tests.
const char* kTwoStates = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Run", "type": "bool"}, {"name": "Mul", "type": "float", "default": 1}],
  "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B", "speedParameter": "Mul"}, {"name": "C"}],
    "transitions": [{"from": "A", "to": "B", "duration": 0, "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})";

struct Rig {
    GameObject* root;
    Animator* anim;
    Transform* box;
    Transform* arm;
    EventLog* log;
};

// Builds Rig > Box > Arm with the log and animator on the root. The parts exist before the
// controller is set, so its tracks have objects to drive. Arm hangs under Box and inherits its
// offset in world space, which is why the tests read local positions.
Rig makeRig(std::shared_ptr<AnimatorController> c, bool keepState = false) {
    Rig r;
    r.root = GameObject::create("Rig");
    r.box = GameObject::create("Box")->transform();
    r.box->setParent(r.root->transform());
    r.arm = GameObject::create("Arm")->transform();
    r.arm->setParent(r.box);
    r.log = r.root->addComponent<EventLog>();
    r.anim = r.root->addComponent<Animator>();
    r.anim->keepStateOnDisable = keepState;
    r.anim->setController(std::move(c));
    return r;
}

// A new controller on each call, with lengths of 1 s for A, 2 s for B and 1 s for C; the timing
// checks count on these.
std::shared_ptr<AnimatorController> twoStates() {
    return controllerFrom(kTwoStates, {{"A", clipA()}, {"B", constantClip("B", 10)}, {"C", constantClip("C", 3, 1)}});
}

// Advances frame by frame until the fade ends and returns the count, 0 when none is running. The
// cap of 1000 makes an endless fade fail the comparison instead of hanging the test.
int framesInTransition(Animator* a) {
    int n = 0;
    while (a->isInTransition(0) && n < 1000) {
        Engine::frame(kDt);
        ++n;
    }
    return n;
}

TEST_F(AnimationTest, FixedCrossFadeBlendsOverItsSeconds) {
    Rig r = makeRig(twoStates());
    step(6);
    ASSERT_TRUE(r.anim->crossFadeInFixedTime("B", 0.5f));
    EXPECT_TRUE(r.anim->isInTransition(0));
    EXPECT_EQ(r.anim->currentState(0).name, "A");
    EXPECT_EQ(r.anim->nextState(0).name, "B");
    step(15);
    // Halfway through the 0.5 s fade, x is midway between A's 0 and B's 10.
    EXPECT_NEAR(r.box->localPosition().x, 5.f, 0.05f);
    EXPECT_TRUE(r.anim->isInTransition(0));
    step(15);
    // Once the fade is complete, B becomes the current state and the next state is empty.
    EXPECT_FALSE(r.anim->isInTransition(0));
    EXPECT_FALSE(r.anim->nextState(0).valid());
    EXPECT_EQ(r.anim->currentState(0).name, "B");
    // 0.5 s of B's 2 s length is 0.25.
    EXPECT_NEAR(r.anim->currentState(0).normalizedTime, 0.25f, 0.01f);  // B ran during the fade
    EXPECT_FLOAT_EQ(r.box->localPosition().x, 10.f);
}

TEST_F(AnimationTest, CrossFadeLengthsInFixedAndNormalizedTime) {
    struct Case {
        const char* from;
        bool fixed;
        float duration;
        int frames;
    } cases[] = {{"A", true, 0.3f, 18}, {"A", false, 0.5f, 30}, {"B", false, 0.5f, 60}, {"B", true, 0.f, 0}};
    // Normalized durations count in lengths of the state being left: 0.5 of A's 1 s takes 30
    // frames, 0.5 of B's 2 s takes 60. A fixed 0.3 s takes 18 whatever the state.
    for (auto& k : cases) {
        Rig r = makeRig(twoStates());
        r.anim->play(k.from, 0, 0);
        step(1);
        if (k.fixed) r.anim->crossFadeInFixedTime("C", k.duration);
        else r.anim->crossFade("C", k.duration);
        EXPECT_NEAR(framesInTransition(r.anim), k.frames, 1) << k.from << " " << k.duration;
        EXPECT_EQ(r.anim->currentState(0).name, "C");
        // Removed at once, so rigs of earlier cases are not advanced along with the next one.
        Engine::destroyImmediate(r.root);
    }
}

TEST_F(AnimationTest, EventsFireOncePerPassAtTheirTime) {
    Rig r = makeRig(twoStates());
    step(144);  // 2.4 s of the looping A
    // "a" fires at 0, 1 and 2 s, "b" at 0.5 and 1.5 s.
    EXPECT_EQ(r.log->count("a"), 3);
    EXPECT_EQ(r.log->count("b"), 2);
    for (auto& e : r.log->entries) {
        if (e.function != "b") continue;
        EXPECT_EQ(e.state, "A");
        float pass = e.gameTime < 1.f ? 0.5f : 1.5f;
        // Only the first "b" is timed, from one frame early to two frames late; the counts above
        // cover the others.
        EXPECT_GE(e.gameTime, pass - kDt);
        EXPECT_LE(e.gameTime, pass + 2 * kDt);
        break;
    }
}

TEST_F(AnimationTest, ManualAdvanceFiresEventsOnce) {
    Rig r = makeRig(twoStates(), true);
    // Disabled, so only the direct update calls move time; the kept state prevents the disabling
    // from starting it over.
    r.anim->setEnabled(false);
    for (int i = 0; i < 4; ++i) r.anim->update(0.25f);
    // Four quarters reach exactly 1.0, where the second pass begins. Its "a" is not fired yet but
    // belongs to the next step, so no event is counted twice.
    EXPECT_EQ(r.log->count("a"), 1);
    EXPECT_EQ(r.log->count("b"), 1);
    r.anim->update(2.f);  // passes 1.0, 1.5, 2.0 and 2.5 in one step
    // The step ends exactly at 3.0, so the "a" due there is again left out: two more of each
    // event, not three.
    EXPECT_EQ(r.log->count("a"), 3);
    EXPECT_EQ(r.log->count("b"), 3);
    step(30);  // disabled: the frames do not advance it
    EXPECT_EQ(r.log->count("a"), 3);
    // 3 s of a 1 s clip make three passes.
    EXPECT_NEAR(r.anim->currentState(0).normalizedTime, 3.f, 1e-4);
}

TEST_F(AnimationTest, EndEventOfAOneShotClipFiresOnce) {
    auto once = clipFrom(R"({"length": 1, "events": [{"time": 0.5, "function": "mid"}, {"time": 1, "function": "end"}]})");
    Rig r = makeRig(controllerFrom(R"({"layers": [{"states": [{"name": "O"}]}]})", {{"O", once}}));
    // 2 s, twice the clip's length: the event at the end must fire on arrival and not again while
    // the end is held.
    step(120);
    EXPECT_EQ(r.log->count("mid"), 1);
    EXPECT_EQ(r.log->count("end"), 1);
    // Starting over at time 0 makes the events due again.
    r.anim->play("O", 0, 0);
    step(70);
    EXPECT_EQ(r.log->count("end"), 2);
}

TEST_F(AnimationTest, TriggerIsConsumedByItsTransitionAndCanBeReset) {
    Rig r = makeRig(twoStates());
    step(1);
    r.anim->setTrigger("Go");
    // A trigger can be read like a bool while it is set.
    EXPECT_TRUE(r.anim->getBool("Go"));
    step(1);
    // With a duration of 0 the change is complete within the frame that takes the transition.
    EXPECT_EQ(r.anim->currentState(0).name, "B");
    EXPECT_FALSE(r.anim->getBool("Go"));
    // No transition out of B tests it: it stays set until reset.
    r.anim->setTrigger("Go");
    step(5);
    EXPECT_TRUE(r.anim->getBool("Go"));
    r.anim->resetTrigger("Go");
    EXPECT_FALSE(r.anim->getBool("Go"));
    // Back in A, whose transition tests "Go": had the reset failed, these frames would lead to B.
    r.anim->play("A", 0, 0);
    step(3);
    EXPECT_EQ(r.anim->currentState(0).name, "A");
}

TEST_F(AnimationTest, UnknownParametersWarnOnceAndChangeNothing) {
    Rig r = makeRig(twoStates());
    r.anim->setBool("Nope", true);
    // Repeated on purpose: the same unknown name must warn only once.
    r.anim->setBool("Nope", true);
    // A type mismatch is treated like an unknown name: one warning, and the value stays as it was.
    r.anim->setInt("Run", 3);  // a bool, not an int
    EXPECT_FALSE(r.anim->getBool("Nope"));
    EXPECT_FALSE(r.anim->getBool("Run"));
    EXPECT_EQ(countProblems("Nope"), 1);
    EXPECT_EQ(countProblems("Run"), 1);
    EXPECT_TRUE(r.anim->hasParameter("Mul"));
    EXPECT_FALSE(r.anim->hasParameter("Nope"));
}

TEST_F(AnimationTest, HasStatePerLayerAndPlayOnAnyLayer) {
    auto c = controllerFrom(R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}]},
                                           {"name": "Upper", "states": [{"name": "Idle"}, {"name": "U"}]}]})",
                            {{"A", clipA()}});
    // Only A gets a clip; the others are states without one and can still be found and played.
    Rig r = makeRig(c);
    struct Case {
        int layer;
        const char* state;
        bool has;
    } cases[] = {{0, "A", true}, {1, "A", false}, {-1, "U", true}, {1, "U", true}, {0, "U", false}, {5, "A", false}, {-1, "Z", false}};
    // Layer -1 searches all layers, and a layer that does not exist simply has no states.
    for (auto& k : cases) EXPECT_EQ(r.anim->hasState(k.layer, k.state), k.has) << k.layer << " " << k.state;
    EXPECT_EQ(r.anim->layerCount(), 2);
    EXPECT_EQ(r.anim->layerIndex("Upper"), 1);
    // With no layer given, "U" is found on the second layer, and the first layer keeps its own
    // state.
    EXPECT_TRUE(r.anim->play("U"));
    EXPECT_EQ(r.anim->currentState(1).name, "U");
    EXPECT_EQ(r.anim->currentState(0).name, "A");
    EXPECT_FALSE(r.anim->play("Z"));
    EXPECT_FALSE(r.anim->crossFade("Z", 0.2f));
    // play and crossFade share the warning for a missing state, so two failed calls leave one
    // message.
    EXPECT_EQ(countProblems("\"Z\""), 1);
    // Asking for a layer out of range gives an invalid state.
    EXPECT_FALSE(r.anim->currentState(7).valid());
}

TEST_F(AnimationTest, NormalizedTimeCountsPassesAndOneShotsHoldTheirEnd) {
    Rig r = makeRig(twoStates());
    step(150);
    // 150 frames are 2.5 s, two and a half passes of the 1 s clip.
    EXPECT_NEAR(r.anim->currentState(0).normalizedTime, 2.5f, 0.02f);
    EXPECT_TRUE(r.anim->currentState(0).loop);
    r.anim->play("B", 0, 0.5f);
    EXPECT_FLOAT_EQ(r.anim->currentState(0).normalizedTime, 0.5f);
    step(240);
    // B starts at half its 2 s length and runs 4 s more: 5 s over 2 s is 2.5. The count goes on
    // past 1 although the pose stays at the end.
    EXPECT_NEAR(r.anim->currentState(0).normalizedTime, 2.5f, 0.02f);
    EXPECT_FLOAT_EQ(r.box->localPosition().x, 10.f);
    // Playing the current state without a time keeps its time.
    r.anim->play("B");
    EXPECT_NEAR(r.anim->currentState(0).normalizedTime, 2.5f, 0.02f);
}

TEST_F(AnimationTest, SpeedAndSpeedParameterScaleTime) {
    Rig r = makeRig(twoStates());
    r.anim->play("B", 0, 0);
    r.anim->speed = 2;
    r.anim->setFloat("Mul", 0.5f);
    step(60);
    // Both factors multiply: 2 times 0.5 is normal speed, so 1 s covers half of B's 2 s.
    EXPECT_NEAR(r.anim->currentState(0).normalizedTime, 0.5f, 0.01f);
    // The reported speed is the state's own, without the animator's factor of 2.
    EXPECT_FLOAT_EQ(r.anim->currentState(0).speed, 0.5f);
}

TEST_F(AnimationTest, ExitTimeTransitionsLeaveAtTheirPoint) {
    auto c = controllerFrom(R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 0.5, "duration": 0},
                        {"from": "B", "to": "C", "exitTime": 1, "duration": 0}]}]})",
                            {{"A", clipA()}, {"B", constantClip("B", 10, 1)}, {"C", constantClip("C", 3, 1)}});
    Rig r = makeRig(c);
    // One frame short of A's halfway point at 0.5 s; two more frames pass it.
    step(29);
    EXPECT_EQ(r.anim->currentState(0).name, "A");
    step(2);
    EXPECT_EQ(r.anim->currentState(0).name, "B");
    // B began around frame 30, so at frame 89 it is still just short of its full 1 s; three more
    // frames take it over.
    step(58);
    EXPECT_EQ(r.anim->currentState(0).name, "B");
    step(3);
    EXPECT_EQ(r.anim->currentState(0).name, "C");
}

TEST_F(AnimationTest, DisablingRestartsUnlessStateIsKept) {
    for (bool keep : {false, true}) {
        Rig r = makeRig(twoStates(), keep);
        r.anim->setBool("Run", true);
        r.anim->play("B", 0, 0);
        step(2);
        // Both ways of switching off are covered: first the component alone, then the whole
        // object.
        r.anim->setEnabled(false);
        step(2);
        r.anim->setEnabled(true);
        EXPECT_EQ(r.anim->currentState(0).name, keep ? "B" : "A") << keep;
        // Parameters follow the same rule as the state: back to their defaults unless the state is
        // kept.
        EXPECT_EQ(r.anim->getBool("Run"), keep);
        r.root->setActive(false);
        r.root->setActive(true);
        EXPECT_EQ(r.anim->currentState(0).name, keep ? "B" : "A") << keep;
        Engine::destroyImmediate(r.root);
    }
}

TEST_F(AnimationTest, OverrideSwapsOneClipAndKeepsTheState) {
    Rig r = makeRig(twoStates());
    r.anim->play("B", 0, 0);
    step(1);
    auto walk = r.anim->currentClip(0);
    ASSERT_TRUE(walk);
    auto limp = constantClip("Limp", 4);
    r.anim->overrideClip(walk, limp);
    step(1);
    // Only the clip changes, from the next frame on; the state stays B and x moves to the
    // replacement's 4.
    EXPECT_EQ(r.anim->currentState(0).name, "B");
    EXPECT_EQ(r.anim->currentClip(0), limp);
    EXPECT_FLOAT_EQ(r.box->localPosition().x, 4.f);
    // The clip now playing may stand for the original.
    auto other = constantClip("Other", 6);
    r.anim->overrideClip(r.anim->currentClip(0), other);
    step(1);
    EXPECT_FLOAT_EQ(r.box->localPosition().x, 6.f);
    // Drops both replacements at once, which brings back B's own clip at x 10.
    r.anim->clearOverrides();
    step(1);
    EXPECT_FLOAT_EQ(r.box->localPosition().x, 10.f);
    EXPECT_EQ(r.anim->firstClipName(), "A");
}

TEST_F(AnimationTest, MaskedLayerOverridesOnlyItsSlotsByWeight) {
    auto c = controllerFrom(R"({"layers": [{"name": "Base", "states": [{"name": "A"}]},
        {"name": "Upper", "mask": ["Arm"], "states": [{"name": "U"}]}]})",
                            {{"A", clipA()}, {"U", constantClip("U", 8)}});
    Rig r = makeRig(c);
    step(1);
    // The upper clip moves Box as well, but its mask lists only Arm, so Box keeps the base layer's
    // 0.
    EXPECT_FLOAT_EQ(r.box->localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(r.arm->localPosition().x, 8.f);
    r.anim->setLayerWeight(1, 0.5f);
    r.anim->setLayerWeight(0, 0.f);  // the base layer always counts fully
    step(1);
    // Half of the upper layer's 8 over the base's 0 gives 4.
    EXPECT_FLOAT_EQ(r.arm->localPosition().x, 4.f);
    EXPECT_FLOAT_EQ(r.anim->layerWeight(0), 1.f);
}

// Takes the root travel of each frame and adds it up instead of moving the object, so a test can
// compare the sum with the object's position.
struct MotionSum : Component, RootMotionHandler {
    Vec3 total{0};
    int calls = 0;
    void onAnimatorMove(Animator& a) override {
        total += a.deltaPosition();
        ++calls;
    }
};

const char* kWalkOnly = R"({"layers": [{"states": [{"name": "W"}]}]})";
// Travels 2 units along z per 1 s pass and loops; it has no tracks, so nothing but root motion can
// move the rig.
std::shared_ptr<AnimationClip> travel() {
    return clipFrom(R"({"length": 1, "loop": true, "rootMotion": [[0, 0, 0, 0], [1, 0, 0, 2]]})", "W");
}

TEST_F(AnimationTest, RootMotionMovesTheObjectAlongItsFacing) {
    Rig r = makeRig(controllerFrom(kWalkOnly, {{"W", travel()}}));
    // A quarter turn about y points the object's z axis along world x, so the clip's forward
    // travel must show up in x.
    r.root->transform()->setRotation(quatFromEuler({0, 90, 0}));
    step(60);
    Vec3 p = r.root->transform()->position();
    // One full pass is 2 units, or 2/60 in each frame.
    EXPECT_NEAR(p.x, 2.f, 0.05f);
    EXPECT_NEAR(p.z, 0.f, 1e-3f);
    EXPECT_NEAR(r.anim->deltaPosition().x, 2.f / 60.f, 1e-3f);
    r.anim->applyRootMotion = false;
    step(30);
    EXPECT_NEAR(r.root->transform()->position().x, p.x, 1e-5f);
    // With applying switched off the object stays put, yet the travel of the frame is still
    // reported.
    EXPECT_NEAR(r.anim->deltaPosition().x, 2.f / 60.f, 1e-3f);
}

TEST_F(AnimationTest, RootMotionHandlerReplacesTheAutomaticMove) {
    Rig r = makeRig(controllerFrom(kWalkOnly, {{"W", travel()}}));
    auto* sum = r.root->addComponent<MotionSum>();
    step(30);
    EXPECT_EQ(sum->calls, 30);
    // Half a pass is 1 unit, all of it handed to the handler, so the object has not left the
    // origin.
    EXPECT_NEAR(sum->total.z, 1.f, 0.05f);
    EXPECT_EQ(r.root->transform()->position(), Vec3(0));
    // A disabled handler no longer takes the travel: the automatic move returns, and the next half
    // pass carries the object 1 unit.
    sum->setEnabled(false);
    step(30);
    EXPECT_NEAR(r.root->transform()->position().z, 1.f, 0.05f);
}

TEST_F(AnimationTest, WithoutControllerEveryCallIsHarmless) {
    auto* go = GameObject::create("Empty");
    auto* a = go->addComponent<Animator>();
    EXPECT_FALSE(a->play("Walk"));
    EXPECT_FALSE(a->hasState(-1, "Walk"));
    EXPECT_EQ(a->layerCount(), 0);
    EXPECT_FALSE(a->isInTransition(0));
    EXPECT_EQ(a->firstClipName(), "");
    // Without a controller an unknown parameter is ignored silently, unlike the warning a loaded
    // controller gives.
    a->setBool("IsMoving", true);
    step(3);
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
