/*
 * Moves a target about and checks where the following camera stands after each frame. The camera
 * starts at (0, 4, -6) with the target at the origin, so its offset equals its own position and
 * expected values can be worked out by hand. The offset is taken on the first step, so tests step
 * once before moving the target. Most turn lookAtTarget off to leave rotation out of the result.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/camera/CameraFollowSimple.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

class CameraFollowSimpleTest : public GameCoreTest {
protected:
    // `follow` holds just the settings under test; the component type is added to a copy. Each
    // call loads a fresh scene and resets `cam` and `follow_`, so pointers from an earlier load
    // must not be kept.
    void load(const json& follow) {
        json c = follow;
        c["type"] = "CameraFollowSimple";
        loadScene({{{"name", "Target"}, {"position", {0, 0, 0}}},
                   {{"name", "Other"}, {"position", {10, 0, 0}}},
                   {{"name", "Cam"}, {"position", {0, 4, -6}}, {"components", {c}}}});
        cam = wc::GameObject::find("Cam")->transform();
        follow_ = cam->gameObject()->getComponent<CameraFollowSimple>();
    }
    // The result of find is used unchecked, so the name has to exist in the scene.
    wc::Transform* tr(const char* name) { return wc::GameObject::find(name)->transform(); }
    wc::Transform* cam = nullptr;
    CameraFollowSimple* follow_ = nullptr;
};

TEST_F(CameraFollowSimpleTest, KeepsItsStartingOffsetAndCoversATenthOfTheWayPerFrame) {
    load({{"target", "Target"}, {"lookAtTarget", false}});
    step();
    EXPECT_NEAR(glm::length(cam->position() - wc::Vec3(0, 4, -6)), 0, 1e-5f);
    tr("Target")->setPosition({10, 0, 0});
    step();
    // A tenth of the remaining distance per frame: 0 + 10 / 10 = 1, then 1 + 9 / 10 = 1.9.
    EXPECT_NEAR(cam->position().x, 1, 1e-4f);
    step();
    EXPECT_NEAR(cam->position().x, 1.9f, 1e-4f);
}

TEST_F(CameraFollowSimpleTest, LazinessUpToOneSnapsEachFrame) {
    for (float laziness : {0.5f, 1.f}) {
        load({{"target", "Target"}, {"lookAtTarget", false}, {"laziness", laziness}});
        step();
        tr("Target")->setPosition({3, 1, 2});
        step();
        // Target plus offset: (3, 1, 2) + (0, 4, -6) = (3, 5, -4), reached in a single frame.
        EXPECT_NEAR(glm::length(cam->position() - wc::Vec3(3, 5, -4)), 0, 1e-4f) << laziness;
    }
}

TEST_F(CameraFollowSimpleTest, ChangingTheTargetRetakesTheOffsetSoTheCameraDoesNotJump) {
    load({{"target", "Target"}, {"lookAtTarget", false}, {"laziness", 1}});
    step();
    // Writing the field directly is noticed on the next step, which takes a new offset: (0, 4, -6)
    // - (10, 0, 0) = (-10, 4, -6).
    follow_->target = tr("Other");
    step();
    EXPECT_NEAR(glm::length(cam->position() - wc::Vec3(0, 4, -6)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(follow_->generalOffset - wc::Vec3(-10, 4, -6)), 0, 1e-5f);
    // setNewTarget takes the offset at once, so it is checked before any step.
    follow_->setNewTarget(tr("Target"));
    EXPECT_NEAR(glm::length(follow_->generalOffset - wc::Vec3(0, 4, -6)), 0, 1e-5f);
    step();
    tr("Target")->setPosition({1, 0, 0});
    step();
    EXPECT_NEAR(cam->position().x, 1, 1e-4f);
}

TEST_F(CameraFollowSimpleTest, FrozenAxesKeepTheCamerasOwnCoordinate) {
    load({{"target", "Target"}, {"lookAtTarget", false}, {"laziness", 1}, {"freezeY", true}});
    step();
    tr("Target")->setPosition({2, 7, 3});
    step();
    // With y free the camera would rise to 7 + 4 = 11; frozen, it stays at 4 while x and z follow.
    EXPECT_NEAR(glm::length(cam->position() - wc::Vec3(2, 4, -3)), 0, 1e-4f);
}

TEST_F(CameraFollowSimpleTest, SmoothXFollowAddsItsOwnStepOnX) {
    load({{"target", "Target"}, {"lookAtTarget", false}, {"smoothXFollow", true}, {"smoothXFollowCoef", 0.5}});
    step();
    tr("Target")->setPosition({10, 0, 0});
    step();
    // 1 after the lazy step, then half of the remaining 9.
    EXPECT_NEAR(cam->position().x, 5.5f, 1e-4f);
}

TEST_F(CameraFollowSimpleTest, LooksAtTheTargetKeepingFrozenAngles) {
    load({{"target", "Target"}, {"laziness", 1}, {"freezeRotY", true}});
    // The camera is straight behind the target, so looking at it freely would give a yaw of 0.
    // Starting from 30 makes the freeze visible.
    cam->setEulerAngles({0, 30, 0});
    step();
    tr("Target")->setPosition({0, 0, 0});
    step();
    wc::Vec3 e = cam->eulerAngles();
    EXPECT_NEAR(e.y, 30, 1e-3f);
    EXPECT_NEAR(e.x, 33.69f, 1e-2f);  // atan(4 / 6) down toward the target
}

TEST_F(CameraFollowSimpleTest, NoTargetWarnsOnceAndStaysPut) {
    // Announced before loading, so that the warning is already expected when it appears.
    allowProblem("You should specify a target");
    load({{"lookAtTarget", true}});
    // Three frames but one warning: the message must not repeat per frame.
    step(3);
    EXPECT_EQ(countProblems("Warning: You should specify a target in the simpleCamFollow script."), 1);
    EXPECT_NEAR(glm::length(cam->position() - wc::Vec3(0, 4, -6)), 0, 1e-6f);
}

}  // namespace game::test
