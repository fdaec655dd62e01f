/*
 * Checks how controller JSON becomes layers, states and transitions, which texts are refused, and
 * that the shipped controller finds its clips. No animator runs here; the tests read the loaded
 * definitions directly.
 */
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/AnimationTestKit.h"

namespace wc::test {
namespace {

TEST_F(AnimationTest, ControllerReadsLayersStatesAndTransitions) {
    auto c = controllerFrom(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Mul", "type": "float", "default": 2}],
      "layers": [{"name": "Base", "default": "B",
        "states": [{"name": "A"}, {"name": "B", "speed": 0.5, "speedParameter": "Mul", "loop": true}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 0.75},
                        {"from": "*", "to": "A", "duration": 0.5, "fixedDuration": false,
                         "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})",
                            {});
    ASSERT_TRUE(c);
    ASSERT_EQ(c->layers.size(), 1u);
    const LayerDef& l = c->layers[0];
    // Names are resolved to positions: "B" is the second state and "Mul" the second parameter, so
    // both give 1.
    EXPECT_EQ(l.defaultState, 1);
    EXPECT_EQ(l.states[1].speedParameter, 1);
    // The flag is optional; the fallback of false makes an unset value fail the check.
    EXPECT_TRUE(l.states[1].loop.value_or(false));
    ASSERT_EQ(l.transitions.size(), 2u);
    // The text lists this transition second; its "*" source becomes -1 and moves it ahead of the
    // one from "A".
    EXPECT_EQ(l.transitions[0].from, -1);  // any-state transitions are tried first
    EXPECT_FALSE(l.transitions[0].fixedDuration);
    EXPECT_FLOAT_EQ(l.transitions[1].exitTime.value_or(0), 0.75f);
    EXPECT_TRUE(problems().empty());
}

TEST_F(AnimationTest, BadControllerDataIsOneErrorAndNoController) {
    // Refused in turn: no layers, no states, a repeated state name, an unknown default, an unknown
    // target, a transition with neither exit time nor condition, an unknown parameter, parameter
    // type and condition mode, and a speed parameter that is a bool.
    const char* bad[] = {
        R"({})",
        R"({"layers": [{"name": "L", "states": []}]})",
        R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
        R"({"layers": [{"default": "Z", "states": [{"name": "A"}]}]})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Q", "exitTime": 1}]}]})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
        R"({"layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
             "conditions": [{"parameter": "missing", "mode": "if"}]}]}]})",
        R"({"parameters": [{"name": "p", "type": "colour"}], "layers": [{"states": [{"name": "A"}]}]})",
        R"({"parameters": [{"name": "p", "type": "bool"}], "layers": [{"states": [{"name": "A"}], "transitions":
             [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "sometimes"}]}]}]})",
        R"({"parameters": [{"name": "p", "type": "bool"}], "layers": [{"states": [{"name": "A", "speedParameter": "p"}]}]})",
    };
    for (const char* text : bad) {
        size_t before = problems().size();
        EXPECT_FALSE(controllerFrom(text, {})) << text;
        // Measured against the count before, so each text must add exactly one problem, not a
        // chain of follow-up errors.
        EXPECT_EQ(problems().size(), before + 1) << text;
    }
}

TEST_F(AnimationTest, ShippedHumanoidControllerLoadsItsClips) {
    auto c = Assets::load<AnimatorController>("Animations/Humanoid/Humanoid");
    ASSERT_TRUE(c);
    auto clips = c->clips();
    // Loading the controller must also bring in its clips, in an order that puts "Idle" first.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->name, "Idle");
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
