/*
 * Checks the object that keeps the main camera's view volume and answers visibility questions
 * through static calls. A scene load brings the manager into being. The tests that ask about
 * visibility then create a tagged camera and step once, so the volume is refreshed before the
 * first query. The instance is shared static state that outlives a second scene load but not
 * newRun().
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraFrustumHelperExtension.h"
#include "game/camera/CameraFrustumHelperManager.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {
namespace {

class CameraFrustumHelperManagerTest : public GameCoreTest {
protected:
    // A main camera at the origin looking along +z.
    static wc::GameObject* mainCamera() {
        wc::GameObject* g = wc::GameObject::create("Main Camera");
        g->setTag("MainCamera");
        g->addComponent<wc::Camera>()->setAspect(1);
        return g;
    }
};

TEST_F(CameraFrustumHelperManagerTest, TheFirstSceneLoadMakesOnePersistentManager) {
    EXPECT_EQ(CameraFrustumHelperManager::instance(), nullptr);
    loadScene(nlohmann::json::array());
    auto* m = CameraFrustumHelperManager::instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(CameraFrustumHelperManager::Inited());
    EXPECT_TRUE(m->inited());
    EXPECT_EQ(m->gameObject()->name(), "CameraFrustumHelper");
    EXPECT_TRUE(m->gameObject()->persistent());
    // A second load is the chance for a duplicate. The pointer check rules out a replacement and
    // the count rules out an extra copy.
    loadScene(nlohmann::json::array(), "Second");
    step();
    EXPECT_EQ(CameraFrustumHelperManager::instance(), m);
    EXPECT_EQ(wc::GameObject::findObjectsOfType<CameraFrustumHelperManager>().size(), 1u);
}

TEST_F(CameraFrustumHelperManagerTest, TheVolumeFollowsTheMainCameraEachFrameAndStaysWithoutOne) {
    loadScene(nlohmann::json::array());
    wc::GameObject* cam = mainCamera();
    step();
    EXPECT_TRUE(CameraFrustumHelperManager::IsPointInCameraFrustum(wc::Vec3(0, 0, 10)));
    EXPECT_FALSE(CameraFrustumHelperManager::IsPointInCameraFrustum(wc::Vec3(0, 0, -10)));
    // A half turn about y swaps front and back, so the point at z = -10 that was rejected above is
    // now accepted.
    cam->transform()->setRotation(wc::quatFromEuler(wc::Vec3(0, 180, 0)));
    step();
    EXPECT_TRUE(CameraFrustumHelperManager::IsPointInCameraFrustum(wc::Vec3(0, 0, -10)));
    wc::Engine::destroy(cam);
    step(2);
    // No main camera: the last refreshed volume answers.
    EXPECT_TRUE(CameraFrustumHelperManager::IsPointInCameraFrustum(wc::Vec3(0, 0, -10)));
    // The second argument is the full size, so this box spans z from -10.5 to -9.5.
    EXPECT_TRUE(CameraFrustumHelperManager::IsBoundsInCameraFrustum(wc::Bounds({0, 0, -10}, {1, 1, 1})));
    EXPECT_FALSE(CameraFrustumHelperManager::IsBoundsInCameraFrustum(wc::Bounds({0, 0, 10}, {1, 1, 1})));
}

TEST_F(CameraFrustumHelperManagerTest, RenderersAreTestedByTheirWorldBounds) {
    loadScene(nlohmann::json::array());
    mainCamera();
    // The volume has to be refreshed before the queries. The renderers come later and no step
    // follows, so their bounds must already reflect the positions just set.
    step();
    wc::GameObject* near = wc::GameObject::create("Seen");
    near->transform()->setPosition(wc::Vec3(0, 0, 10));
    auto* seen = near->addComponent<wc::MeshRenderer>();
    wc::GameObject* behind = wc::GameObject::create("Hidden");
    behind->transform()->setPosition(wc::Vec3(0, 0, -10));
    auto* hidden = behind->addComponent<wc::MeshRenderer>();
    EXPECT_TRUE(CameraFrustumHelperExtension::IsBoundsInCameraFrustum(seen));
    EXPECT_FALSE(CameraFrustumHelperExtension::IsBoundsInCameraFrustum(hidden));
    EXPECT_FALSE(CameraFrustumHelperExtension::IsBoundsInCameraFrustum(nullptr));
}

TEST_F(CameraFrustumHelperManagerTest, QueriesBeforeTheManagerExistsAnswerNotInView) {
    // The expected report is announced before the query that raises it.
    allowProblem("no manager yet");
    EXPECT_FALSE(CameraFrustumHelperManager::IsPointInCameraFrustum(wc::Vec3(0, 0, 10)));
    EXPECT_EQ(countProblems("no manager yet"), 1);
}

TEST_F(CameraFrustumHelperManagerTest, ANewRunMakesItsOwnManager) {
    loadScene(nlohmann::json::array());
    newRun();
    EXPECT_EQ(CameraFrustumHelperManager::instance(), nullptr);
    loadScene(nlohmann::json::array());
    // Only null is ruled out, because a new object may reuse the old one's address.
    EXPECT_NE(CameraFrustumHelperManager::instance(), nullptr);
}

}  // namespace
}  // namespace game::test
