#include "engine/render/Screenshot.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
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

}  // namespace
}  // namespace wc
