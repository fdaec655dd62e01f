/*
 * Checks that the renderer draws a frame only when something that shows has changed, by comparing
 * how far RenderPipeline::framesDrawn() moves with how many frames were stepped. Setup puts an
 * offscreen surface in place of the window and steps until the small scene has settled, so a test
 * begins with a screen that is already being kept. The tests then change the scene, the interface,
 * the pointer or a screenshot request and count through drawnOver.
 */
#include <filesystem>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

// A surface of our own stands in for the window: frames are drawn unless nothing changed.
class StillFrameTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        installInput();
        Application::setScreen(32, 32, 320);
        surface_ = OffscreenSurface::create(32, 32);
        ASSERT_TRUE(surface_);
        RenderSurface::setCurrent(surface_.get());
        camera_ = GameObject::create("Cam")->addComponent<Camera>();
        camera_->transform()->setPosition({0, 0, -5});
        box_ = GameObject::create("Box");
        box_->addComponent<MeshFilter>()->setMesh(Primitives::box());
        material_ = Material::create("Unlit");
        box_->addComponent<MeshRenderer>()->setSharedMaterial(material_);
        step(20);  // drawn, its draws prepared, then kept
    }
    // The current surface is a plain pointer to what surface_ owns, so it is cleared before the
    // surface is destroyed; the other order would leave it dangling.
    void TearDown() override {
        RenderSurface::setCurrent(nullptr);
        surface_.reset();
        Screenshot::clear();
        EngineTest::TearDown();
    }
    // Runs `each`, if one is given, before every step and returns how far the frame counter grew:
    // 0 means the screen was kept throughout.
    int drawnOver(int frames, const std::function<void()>& each = {}) {
        int before = RenderPipeline::framesDrawn();
        for (int i = 0; i < frames; ++i) {
            if (each) each();
            step();
        }
        return RenderPipeline::framesDrawn() - before;
    }
    std::unique_ptr<OffscreenSurface> surface_;
    Camera* camera_ = nullptr;
    GameObject* box_ = nullptr;
    std::shared_ptr<Material> material_;
};

TEST_F(StillFrameTest, StillSceneIsDrawnOnceThenKept) { EXPECT_EQ(drawnOver(30), 0); }

// Each change is drawn in the frame it happens, and the screen is kept again after it.
TEST_F(StillFrameTest, OneChangeDrawsOneFrame) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"move", [&] { box_->transform()->setPosition({0.5f, 0, 0}); }},
        {"colour", [&] { material_->setColor(Color(1, 0, 0)); }},
        {"deactivate", [&] { box_->setActive(false); }},
        {"camera", [&] { camera_->fieldOfView = 40; }},
    };
    // The changes pile up on one scene: by the camera case the box is already inactive, so that
    // change has to count with no box in view.
    for (auto& [name, change] : changes) {
        change();
        EXPECT_EQ(drawnOver(1), 1) << name;
        EXPECT_EQ(drawnOver(10), 0) << name;
    }
    // Setting a value it already has changes nothing.
    material_->setColor(Color(1, 0, 0));
    EXPECT_EQ(drawnOver(1), 0);
}

TEST_F(StillFrameTest, MotionTouchesAndChangingInterfaceKeepDrawing) {
    EXPECT_EQ(drawnOver(5, [&] { box_->transform()->rotate({0, 10, 0}); }), 5);
    // The width runs from 0 to 7 and wraps, so two frames in a row never ask for the same
    // rectangle.
    EXPECT_EQ(drawnOver(5, [&] { Batch2D::drawRect({0, 0, float(Time::frameCount() % 8), 4}, Color::white()); }), 5);
    // The same interface every frame is a still one.
    EXPECT_EQ(drawnOver(5, [] { Batch2D::drawRect({0, 0, 4, 4}, Color::white()); }), 1);
    Input::feedPointer(PointerEventType::Down, 0, {5, 5});
    // A held pointer keeps frames coming although nothing in the scene moves.
    EXPECT_EQ(drawnOver(3), 3);
    Input::feedPointer(PointerEventType::Up, 0, {5, 5});
    // The release may draw as well, so two frames pass uncounted before stillness is expected
    // again.
    drawnOver(2);
    EXPECT_EQ(drawnOver(5), 0);
}

TEST_F(StillFrameTest, FramesAScreenshotWantsAreDrawn) {
    std::string file = (std::filesystem::path(dataDir()) / "still.png").string();
    // The wanted frame lies three ahead, inside the six stepped; the scene is still, so it is the
    // only one drawn.
    Screenshot::request(file, {Time::frameCount() + 3});
    EXPECT_EQ(drawnOver(6), 1);
    EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace wc
