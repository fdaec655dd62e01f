
/*
 * Loads the rig sample scene, steps it a fixed number of frames, draws it to an offscreen surface
 * and compares the pixels with a stored image. Screen size, surface size and frame count together
 * decide the picture, so changing one of them calls for a new stored image.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

// The rig sample, a second into its tours, against the stored picture: every figure stands
// where it should, in its colours, in its pose.
class RigSampleGoldenTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        wc::Assets::setContentDir(contentDir());
        wc::Application::setScreen(180, 320, 320);
        surface_ = wc::OffscreenSurface::create(180, 320);
    }
    void TearDown() override {
        // Released before the base class tears down, the reverse of the order in SetUp().
        surface_.reset();
        GameCoreTest::TearDown();
    }
    std::unique_ptr<wc::OffscreenSurface> surface_;
};

TEST_F(RigSampleGoldenTest, SampleSceneMatchesStoredImage) {
    ASSERT_TRUE(surface_) << "no offscreen GL ES 3 context";
    wc::SceneManager::loadSceneFileNow(contentDir() + "/scenes/RigSample.json", wc::LoadSceneMode::Single);
    // The figures move, so another number of steps would catch them in other poses.
    step(60);
    wc::RenderPipeline::renderFrame(*surface_);
    std::vector<uint8_t> px;
    surface_->readPixels(px);
    ASSERT_NO_FATAL_FAILURE(wc::test::expectMatchesGolden(*surface_, px, "tests/game/content/golden/rigsample.png",
                                                          100, "wildcall-rigsample-actual.png"));
}

}  // namespace game::test
