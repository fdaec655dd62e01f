/*
 * Checks that a tall, narrow screen widens the camera's field of view once the height-to-width
 * ratio passes 2. The screen is set before each load, because the results are read without
 * stepping.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/NarrowScreenCameraFOVController.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

class NarrowScreenCameraFOVControllerTest : public GameCoreTest {};

TEST_F(NarrowScreenCameraFOVControllerTest, WidensOnlyScreensTallerThanTheMinimumRatio) {
    struct Case {
        int w, h;
        float fov;
    };
    // The values fit 20 degrees per unit of ratio above 2, kept to whole degrees: 2100/1000 adds
    // 2, 1950/900 is about 2.167 and adds 3 (from 3.33), 2125/1000 adds 2 (from 2.5).
    for (Case c : {Case{1000, 1900, 60}, Case{1000, 2000, 60}, Case{1000, 2100, 62}, Case{900, 1950, 63},
                   Case{1000, 2125, 62}}) {
        wc::Application::setScreen(c.w, c.h, 320);
        loadScene({{"name", "Cam"},
                   {"components", {{{"type", "Camera"}, {"fieldOfView", 60}},
                                   {{"type", "NarrowScreenCameraFOVController"}}}}});
        auto* go = wc::GameObject::find("Cam");
        EXPECT_FLOAT_EQ(go->getComponent<wc::Camera>()->fieldOfView, c.fov) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(go->getComponent<NarrowScreenCameraFOVController>()->initFov, 60);
    }
}

TEST_F(NarrowScreenCameraFOVControllerTest, WithoutACameraNothingHappens) {
    wc::Application::setScreen(1000, 2500, 320);
    loadScene({{"name", "NoCam"}, {"components", {{{"type", "NarrowScreenCameraFOVController"}}}}});
    auto* fit = wc::GameObject::find("NoCam")->getComponent<NarrowScreenCameraFOVController>();
    EXPECT_FALSE(fit->camera);
    // The ratio, 2500/1000, is recorded even when there is no camera to adjust.
    EXPECT_FLOAT_EQ(fit->lastScreenRatio, 2.5f);
}

}  // namespace game::test
