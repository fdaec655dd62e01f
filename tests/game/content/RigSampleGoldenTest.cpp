#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"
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
        surface_.reset();
        GameCoreTest::TearDown();
    }
    std::unique_ptr<wc::OffscreenSurface> surface_;
};

TEST_F(RigSampleGoldenTest, SampleSceneMatchesStoredImage) {
    ASSERT_TRUE(surface_) << "no offscreen GL ES 3 context";
    wc::SceneManager::loadSceneFileNow(contentDir() + "/scenes/RigSample.json", wc::LoadSceneMode::Single);
    step(60);
    wc::RenderPipeline::renderFrame(*surface_);
    std::vector<uint8_t> px;
    surface_->readPixels(px);
    std::string golden = std::string(WILDCALL_SOURCE_DIR) + "/tests/game/content/golden/rigsample.png";
    if (std::getenv("WILDCALL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(wc::Screenshot::save(*surface_, golden));
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* ref = stbi_load(golden.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(ref) << "missing " << golden << " (run with WILDCALL_UPDATE_GOLDEN=1 to write it)";
    ASSERT_EQ(w, 180);
    ASSERT_EQ(h, 320);
    int bad = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(px[i + k]) - int(ref[i + k])));
        bad += d > 24;
    }
    stbi_image_free(ref);
    if (bad > int(px.size() / 4 / 100)) {
        auto actual = std::filesystem::temp_directory_path() / "wildcall-rigsample-actual.png";
        wc::Screenshot::save(*surface_, actual.string());
        FAIL() << bad << " pixels differ; this run's picture is " << actual;
    }
}

}  // namespace game::test
