#include <cstdlib>
#include <filesystem>
#include <memory>

#include <stb_image.h>

#include "engine/core/SceneManager.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIRenderer.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

// The sample screen (a panel with a title, a bar filled to one half and a button) drawn
// offscreen and compared with the stored picture. WILDCALL_UPDATE_GOLDEN=1 rewrites it.
class GoldenScreenTest : public UITest {
protected:
    static constexpr int kW = 270, kH = 480;
    void SetUp() override {
        UITest::SetUp();
        Application::setScreen(kW, kH, 320);
        surface = OffscreenSurface::create(kW, kH);
    }
    void TearDown() override {
        surface.reset();
        UITest::TearDown();
    }
    std::unique_ptr<OffscreenSurface> surface;
};

TEST_F(GoldenScreenTest, SampleScreenMatchesStoredImage) {
    ASSERT_TRUE(surface) << "no offscreen GL ES 3 context";
    ASSERT_TRUE(SceneManager::loadSceneFileNow("scenes/UISample.json", LoadSceneMode::Single));
    step();
    UIRenderer::draw();
    RenderPipeline::renderFrame(*surface);
    std::vector<uint8_t> px;
    surface->readPixels(px);

    const std::string golden = std::string(WILDCALL_SOURCE_DIR) + "/tests/engine/ui/golden/sample-screen.png";
    if (std::getenv("WILDCALL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(Screenshot::save(*surface, golden));
    }
    int w = 0, h = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> ref(stbi_load(golden.c_str(), &w, &h, &n, 4), stbi_image_free);
    ASSERT_TRUE(ref) << "missing " << golden << " (WILDCALL_UPDATE_GOLDEN=1 writes it)";
    ASSERT_EQ(w * h * 4, int(px.size()));
    // Drivers may round a channel differently; a moved, missing or recoloured part shows
    // as many pixels far off.
    int off = 0;
    for (size_t i = 0; i < px.size(); ++i) off += std::abs(int(px[i]) - int(ref.get()[i])) > 24;
    if (off > int(px.size()) / 400) {
        auto actual = std::filesystem::temp_directory_path() / "wildcall-ui-golden-actual.png";
        Screenshot::save(*surface, actual.string());
        FAIL() << off << " channels differ; this run's picture is " << actual;
    }
}

}  // namespace
}  // namespace wc::test
