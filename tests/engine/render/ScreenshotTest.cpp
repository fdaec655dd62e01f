#include "engine/render/Screenshot.h"

#include <filesystem>
#include <memory>

#include <stb_image.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSurface.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class ScreenshotTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installRender();
        Application::setScreen(32, 48, 320);
    }
    void TearDown() override {
        stopOffscreenRendering();
        Screenshot::clear();
        EngineTest::TearDown();
    }
};

TEST_F(ScreenshotTest, FileNamesForOneOrSeveralFrames) {
    Screenshot::request("/tmp/out/shot.png", {30});
    EXPECT_EQ(Screenshot::fileForFrame(30), "/tmp/out/shot.png");
    Screenshot::request("/tmp/out/shot.png", {30, 10, 30});
    EXPECT_EQ(Screenshot::fileForFrame(10), "/tmp/out/shot-10.png");
    EXPECT_TRUE(Screenshot::wantsFrame(30));
    EXPECT_FALSE(Screenshot::wantsFrame(20));
}

TEST_F(ScreenshotTest, OffscreenRunDrawsAndWritesOnlyTheAskedFrames) {
    ASSERT_TRUE(startOffscreenRendering(32, 48));
    GameObject::create("Cam")->addComponent<Camera>();
    std::string file = dataDir() + "/shot.png";
    Screenshot::request(file, {2, 4});
    int before = Screenshot::written();
    step(5);
    EXPECT_EQ(Screenshot::written() - before, 2);
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/shot-2.png"));
    EXPECT_TRUE(std::filesystem::exists(dataDir() + "/shot-4.png"));
    EXPECT_FALSE(std::filesystem::exists(file));
    Screenshot::request(dataDir() + "/shot-2.png/x.png", {6});  // a file where a folder should be
    step(1);
    EXPECT_EQ(countProblems("screenshot: cannot write"), 1);
}

// A surface of our own is drawn every frame and shown a frame late, at the next frame's
// render step; a screenshot still holds the frame it asked for, and every frame drawn is
// shown, in order.
TEST_F(ScreenshotTest, ShotHoldsItsOwnFrameWhileFramesAreShownLate) {
    std::unique_ptr<OffscreenSurface> surface = OffscreenSurface::create(32, 48);
    ASSERT_TRUE(surface);
    RenderSurface::setCurrent(surface.get());
    Camera* cam = GameObject::create("Cam")->addComponent<Camera>();
    cam->clearFlags = ClearFlags::SolidColor;
    std::string file = dataDir() + "/late.png";
    Screenshot::request(file, {3, 4});
    // Each frame clears to its own red: frame n to n * 40.
    for (int n = 1; n <= 6; ++n) {
        cam->backgroundColor = Color(float(n * 40) / 255.f, 0, 0, 1);
        step();
        if (n > 1) {
            EXPECT_EQ(RenderSurface::presentedFrame(), Time::frameCount() - 1);
        }
    }
    for (int n : {3, 4}) {
        int w = 0, h = 0, c = 0;
        stbi_uc* px = stbi_load(Screenshot::fileForFrame(n).c_str(), &w, &h, &c, 4);
        ASSERT_TRUE(px) << Screenshot::fileForFrame(n);
        EXPECT_NEAR(int(px[0]), n * 40, 1) << "frame " << n;
        stbi_image_free(px);
    }
    RenderSurface::presentPending();
    EXPECT_EQ(RenderSurface::presentedFrame(), Time::frameCount());
    RenderSurface::setCurrent(nullptr);
}

}  // namespace
}  // namespace wc
