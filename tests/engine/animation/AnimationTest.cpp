#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimationTestKit.h"

namespace wc::test {
namespace {

struct Lever {
    GameObject* go;
    Animation* anim;
    EventLog* log;
};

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
    step(20);
    EXPECT_TRUE(l.anim->isPlaying());
    step(15);
    EXPECT_FALSE(l.anim->isPlaying());
    EXPECT_EQ(l.log->count("pulled"), 1);
    Transform* handle = l.go->transform()->find("Handle");
    EXPECT_NEAR(glm::degrees(glm::angle(handle->localRotation())), 60.f, 0.1f);
    step(10);
    EXPECT_EQ(l.log->count("pulled"), 1);
}

TEST_F(AnimationTest, LegacyLoopsUntilStoppedAndRefusesUnknownNames) {
    Lever l = makeLever(false);
    EXPECT_FALSE(l.anim->play("Missing"));
    EXPECT_EQ(countProblems("Missing"), 1);
    ASSERT_TRUE(l.anim->play("Wobble"));
    step(150);
    EXPECT_TRUE(l.anim->isPlaying("Wobble"));
    EXPECT_NEAR(l.go->transform()->localPosition().y, 0.5f, 0.03f);
    l.anim->stop();
    EXPECT_FALSE(l.anim->isPlaying());
}

TEST_F(AnimationTest, LegacyPlaysItsFirstClipAutomatically) {
    Lever l = makeLever(true);
    l.go->setActive(false);
    l.go->setActive(true);
    EXPECT_TRUE(l.anim->isPlaying("Pull"));
    auto* empty = GameObject::create("Empty")->addComponent<Animation>();
    EXPECT_FALSE(empty->play());
    EXPECT_EQ(empty->firstClipName(), "");
}

}  // namespace
}  // namespace wc::test
