/*
 * Checks clip loading and sampling on small JSON texts: interpolation, the mapping of running time
 * to clip time, root travel, event order, refused data and the shipped samples.
 */
#include "engine/animation/AnimationClip.h"

#include <gtest/gtest.h>

#include "engine/math/Euler.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace wc::test {
namespace {

TEST_F(AnimationTest, LinearAndSmoothKeysPassThroughEveryKey) {
    auto c = clipFrom(R"({"length": 2, "tracks": {
        "A": {"interpolation": "linear", "position": [[0, 0, 0, 0], [1, 10, 0, 0], [2, 10, 4, 0]]},
        "B": {"position": [[0, 0, 0, 0], [1, 10, 0, 0], [2, 10, 4, 0]]}}})");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->tracks.size(), 2u);
    const auto& a = c->tracks[0];  // tracks come in name order
    const auto& b = c->tracks[1];
    EXPECT_FLOAT_EQ(c->samplePosition(a, 0.5f).x, 5.f);
    // Halfway between y 0 at 1 s and y 4 at 2 s.
    EXPECT_FLOAT_EQ(c->samplePosition(a, 1.5f).y, 2.f);
    // The two curves may differ between keys but must meet at each key.
    for (float t : {0.f, 1.f, 2.f}) EXPECT_NEAR(glm::distance(c->samplePosition(a, t), c->samplePosition(b, t)), 0, 1e-5);
    // The smooth curve eases out of the first key (zero tangent at an open end).
    EXPECT_LT(c->samplePosition(b, 0.1f).x, c->samplePosition(a, 0.1f).x);
    // Past the last key the track holds its final value.
    EXPECT_EQ(c->samplePosition(b, 5.f), Vec3(10, 4, 0));
}

TEST_F(AnimationTest, LinearRotationTakesTheShortTurnBetweenKeys) {
    auto c = clipFrom(R"({"length": 1, "interpolation": "linear",
        "tracks": {"A": {"rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}}})");
    ASSERT_TRUE(c);
    Quat q = c->sampleRotation(c->tracks[0], 0.5f);
    // The angle alone would accept a turn about any axis; the Euler check below ties it to y.
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45.f, 0.01f);
    Vec3 e = eulerFromQuat(q);
    EXPECT_NEAR(e.y, 45.f, 0.01f);
}

TEST_F(AnimationTest, RunningTimeWrapsForLoopsAndClampsOtherwise) {
    auto c = clipFrom(R"({"length": 2, "rootMotion": [[0, 0, 0, 0], [2, 0, 0, 3]]})");
    ASSERT_TRUE(c);
    struct Case {
        double t;
        bool loop;
        float local;
    } cases[] = {{0.5, true, 0.5f}, {2.5, true, 0.5f}, {4.0, true, 0.f}, {-0.5, true, 1.5f}, {2.5, false, 2.f}, {-1, false, 0.f}};
    // With length 2, looping maps 2.5 to 0.5, -0.5 to 1.5 and exactly 4 to the start, not the end.
    // Without looping the time is held within 0..2.
    for (auto& k : cases) EXPECT_FLOAT_EQ(c->localTime(k.t, k.loop), k.local) << k.t << " loop " << k.loop;
    // Root travel counts every whole pass crossed.
    EXPECT_NEAR(c->rootDelta(1.0, 5.0, true).z, 6.f, 1e-4);
    // Travel is 3 units in 2 s, so this second gives 1.5 even across the loop point: 0.75 up to
    // the end and 0.75 after it. Subtracting wrapped positions would give -1.5.
    EXPECT_NEAR(c->rootDelta(1.5, 2.5, true).z, 1.5f, 1e-4);
    // Without looping only the second from 1 to 2 counts.
    EXPECT_NEAR(c->rootDelta(1.0, 5.0, false).z, 1.5f, 1e-4);
    // A span running backwards gives no travel.
    EXPECT_EQ(c->rootDelta(2.0, 1.0, true), Vec3(0));
}

TEST_F(AnimationTest, EventsAreSortedAndClampedToTheClip) {
    auto c = clipFrom(R"({"length": 1, "events": [{"time": 3, "function": "late"}, {"time": 0.2, "function": "early", "int": 4}]})");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->events.size(), 2u);
    EXPECT_EQ(c->events[0].function, "early");
    EXPECT_EQ(c->events[0].intParameter, 4);
    // The event written at 3 s is moved to the clip's end at 1 s.
    EXPECT_FLOAT_EQ(c->events[1].time, 1.f);
}

TEST_F(AnimationTest, BadClipDataIsOneErrorAndNoClip) {
    // One broken rule per text: not an object, no length, a negative length, a wrong type, an
    // unknown interpolation, a short key, keys out of order, an event without a function, and a
    // time that is not a number.
    const char* bad[] = {
        R"([1, 2])",
        R"({"loop": true})",
        R"({"length": -1})",
        R"({"length": 1, "loop": "yes"})",
        R"({"length": 1, "interpolation": "cubic"})",
        R"({"length": 1, "tracks": {"A": {"position": [[0, 1, 2]]}}})",
        R"({"length": 1, "tracks": {"A": {"rotation": [[1, 0, 0, 0], [0, 0, 0, 0]]}}})",
        R"({"length": 1, "events": [{"time": 0.5}]})",
        R"({"length": 1, "events": [{"time": "soon", "function": "f"}]})",
    };
    for (const char* text : bad) {
        size_t before = problems().size();
        EXPECT_FALSE(clipFrom(text)) << text;
        // Comparing with the count before shows that each text adds exactly one problem.
        EXPECT_EQ(problems().size(), before + 1) << text;
    }
}

TEST_F(AnimationTest, ShippedSampleClipsLoad) {
    for (const char* key : {"Animations/Humanoid/Walk", "Animations/Humanoid/Idle", "Animations/Humanoid/FallOver"}) {
        auto c = Assets::load<AnimationClip>(key);
        ASSERT_TRUE(c) << key;
        EXPECT_FALSE(c->tracks.empty()) << key;
    }
    EXPECT_TRUE(Assets::load<AnimationClip>("Animations/Humanoid/Walk")->loop);
    EXPECT_FALSE(Assets::load<AnimationClip>("Animations/Humanoid/FallOver")->loop);
    EXPECT_TRUE(problems().empty());
}

}  // namespace
}  // namespace wc::test
