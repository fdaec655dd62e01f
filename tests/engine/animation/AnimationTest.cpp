/*
 * Drives the by-name clip player through fixed frame steps and checks its playing state, poses and
 * events. makeLever supplies an object with a one-shot clip and a looping one; the later tests
 * build their own objects for scale, on/off and float channels.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace wc::test {
namespace {

struct Lever {
    GameObject* go;
    Animation* anim;
    EventLog* log;
};

// Builds the test object with "Pull" first in the list, which makes it the clip that firstClipName
// and the automatic start pick. The event log sits on the same object as the player, to receive
// its events.
Lever makeLever(bool autoPlay) {
    Lever l;
    l.go = GameObject::create("Lever");
    GameObject::create("Handle")->setParent(l.go);
    l.log = l.go->addComponent<EventLog>();
    l.anim = l.go->addComponent<Animation>();
    AssetRef<AnimationClip> pull, wobble;
    pull.set(clipFrom(R"({"length": 0.5, "tracks": {"Handle": {"rotation": [[0, 0, 0, 0], [0.5, 60, 0, 0]]}},
                          "events": [{"time": 0.5, "function": "pulled"}]})", "Pull"));
    wobble.set(clipFrom(R"({"length": 1, "loop": true, "tracks": {"Lever": {"position": [[0, 0, 0, 0], [1, 0, 1, 0]]}}})", "Wobble"));
    l.anim->clips = {pull, wobble};
    l.anim->playAutomatically = autoPlay;
    return l;
}

TEST_F(AnimationTest, LegacyPlaysByNameUntilItsEnd) {
    Lever l = makeLever(false);
    EXPECT_FALSE(l.anim->isPlaying());
    EXPECT_EQ(l.anim->firstClipName(), "Pull");
    EXPECT_TRUE(l.anim->hasClip("Wobble"));
    ASSERT_TRUE(l.anim->play("Pull"));
    EXPECT_TRUE(l.anim->isPlaying("Pull"));
    EXPECT_FALSE(l.anim->isPlaying("Wobble"));
    // 20 frames are about 0.33 s of the 0.5 s clip; the next 15 carry it past the end.
    step(20);
    EXPECT_TRUE(l.anim->isPlaying());
    step(15);
    EXPECT_FALSE(l.anim->isPlaying());
    // An event placed exactly at the clip's end must still fire, and the further frames below must
    // not repeat it.
    EXPECT_EQ(l.log->count("pulled"), 1);
    Transform* handle = l.go->transform()->find("Handle");
    // The handle keeps its last pose after the clip has stopped.
    EXPECT_NEAR(glm::degrees(glm::angle(handle->localRotation())), 60.f, 0.1f);
    step(10);
    EXPECT_EQ(l.log->count("pulled"), 1);
}

TEST_F(AnimationTest, LegacyLoopsUntilStoppedAndRefusesUnknownNames) {
    Lever l = makeLever(false);
    EXPECT_FALSE(l.anim->play("Missing"));
    EXPECT_EQ(countProblems("Missing"), 1);
    ASSERT_TRUE(l.anim->play("Wobble"));
    // 150 frames are 2.5 s, so the 1 s loop is halfway through its third pass, at y 0.5.
    step(150);
    EXPECT_TRUE(l.anim->isPlaying("Wobble"));
    EXPECT_NEAR(l.go->transform()->localPosition().y, 0.5f, 0.03f);
    l.anim->stop();
    EXPECT_FALSE(l.anim->isPlaying());
}

TEST_F(AnimationTest, LegacyPlaysItsFirstClipAutomatically) {
    Lever l = makeLever(true);
    // The clips and the flag were set after the component was added; switching the object off and
    // on enables it again with both in place.
    l.go->setActive(false);
    l.go->setActive(true);
    EXPECT_TRUE(l.anim->isPlaying("Pull"));
    // With no clips, play fails and the first name is empty.
    auto* empty = GameObject::create("Empty")->addComponent<Animation>();
    EXPECT_FALSE(empty->play());
    EXPECT_EQ(empty->firstClipName(), "");
}

struct Glow : Component {
    float glow = 0;
};

// A bridge that pops into view, grows along z and brightens: the simple player's scale,
// on/off and float channels.
TEST_F(AnimationTest, LegacySetsScaleActiveAndFloatFields) {
    // Registered first, so that the track key "TestGlow.glow" can name this component type and its
    // field.
    TypeRegistry::add<Glow>("TestGlow").field("glow", &Glow::glow);
    GameObject* root = GameObject::create("Level");
    GameObject* bridge = GameObject::create("Bridge");
    bridge->setParent(root);
    // Starts off, so only the clip's "active" channel can turn it on.
    bridge->setActive(false);
    Glow* glow = bridge->addComponent<Glow>();
    auto* anim = root->addComponent<Animation>();
    AssetRef<AnimationClip> down;
    down.set(clipFrom(R"({"length": 1, "interpolation": "linear", "frameRate": 24, "tracks": {"Bridge": {
        "scale": [[0, 1, 1, 0.5], [1, 1, 1, 2]], "active": [[0, 0], [0.25, 1]],
        "floats": {"TestGlow.glow": [[0, 0], [1, 4]]}}}})", "Down"));
    ASSERT_TRUE(down.shared());
    EXPECT_FLOAT_EQ(down.shared()->frameRate, 24.f);
    anim->clips = {down};
    anim->playAutomatically = false;
    anim->play("Down");
    // Before the key at 0.25 s the "active" channel still holds its first value, off.
    step(6);  // 0.1 s
    EXPECT_FALSE(bridge->activeSelf());
    step(24);  // 0.5 s
    EXPECT_TRUE(bridge->activeSelf());
    // Halfway through the second: z is midway between 0.5 and 2, and the glow midway between 0 and
    // 4.
    EXPECT_NEAR(bridge->transform()->localScale().z, 1.25f, 0.03f);
    EXPECT_NEAR(glow->glow, 2.f, 0.1f);
    // 70 frames in all pass the 1 s end, so the last keys must hold.
    step(40);
    EXPECT_NEAR(bridge->transform()->localScale().z, 2.f, 1e-4f);
    EXPECT_NEAR(glow->glow, 4.f, 1e-4f);
}

TEST_F(AnimationTest, ClipRefusesBadExtraChannels) {
    // Refused in turn: a zero frame rate, an "active" key with an extra value, a float channel
    // without a dot between type and field, and a scale key lacking its other axes.
    for (const char* bad : {R"({"length": 1, "frameRate": 0})",
                            R"({"length": 1, "tracks": {"A": {"active": [[0, 1, 2]]}}})",
                            R"({"length": 1, "tracks": {"A": {"floats": {"nodot": [[0, 1]]}}}})",
                            R"({"length": 1, "tracks": {"A": {"scale": [[0, 1]]}}})"})
        EXPECT_EQ(clipFrom(bad), nullptr) << bad;
    // A clip that names no frame rate gets 30.
    EXPECT_FLOAT_EQ(clipFrom(R"({"length": 1})")->frameRate, 30.f);
}

}  // namespace
}  // namespace wc::test
