/*
 * Builds a boot scene and its successor as JSON, loads the first and checks on which frame the
 * second takes over and what the progress bar shows until then. The loader is run in both modes,
 * at once and in the background, and once with no bar to drive.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/util/GameObjectHelper.h"
#include "game/cycle/LoadingSceneController.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class BootTest : public CycleTest {
protected:
    // Both scenes are registered before loadNow, so "Next" is known by the time the loader asks
    // for it. The fill's width of 400 is the full width the bar is measured against.
    void addBoot(bool async) {
        json fill = uiObject("Fill");
        fill["components"][0]["sizeDelta"] = {400, 20};
        json ui = uiObject("UI", json::array({{{"type", "Canvas"}}}),
                           json::array({uiObject("ProgressFill", json::array(), json::array({fill}))}));
        json loader = {{"name", "Loader"},
                       {"components", json::array({{{"type", "LoadingSceneController"}, {"loadSceneAsync", async}}})}};
        addScene("Boot", json::array({ui, loader}));
        addScene("Next", json::array({{{"name", "Marker"}}}));
        loadNow("Boot");
    }
    static std::string active() { return wc::SceneManager::activeScene()->name(); }
};

TEST_F(BootTest, ALoadAtOnceReplacesTheBootSceneOnItsTenthFrame) {
    addBoot(false);
    step(9);
    EXPECT_EQ(active(), "Boot");
    step();
    EXPECT_EQ(active(), "Next");
}

TEST_F(BootTest, TheBarNeverShowsLessThanAFifthWhileLoadingInTheBackground) {
    addBoot(true);
    wc::RectTransform* fill = wc::RectTransform::of(
        GameObjectHelper::getChildByName(GameObjectHelper::getChildByName(GameObjectHelper::getSceneObjectByName("UI"),
                                                                          "ProgressFill"),
                                         "Fill"));
    // The load destroys the boot scene with its bar, so the loop tests this reference; the raw
    // pointer would dangle by then.
    wc::Ref<wc::RectTransform> ref(fill);
    EXPECT_FLOAT_EQ(fill->size().x, 0);
    step(10);
    EXPECT_FLOAT_EQ(fill->size().x, 0);  // 0.1 s of game time first
    bool sawHighPriority = false;
    int frames = 0;
    // The cap of 60 frames lets a load that hangs fail the checks below instead of looping
    // forever.
    while (ref && frames++ < 60) {
        step();
        if (!ref) break;
        if (wc::SceneManager::backgroundLoadingPriority() == wc::LoadPriority::High) sawHighPriority = true;
        // Zero means the bar has not started. Once it has, it must be at least 0.2 * 400 = 80
        // wide, less rounding.
        if (ref->size().x > 0) {
            EXPECT_GE(ref->size().x, 0.2f * 400 - 0.01f);
        }
        EXPECT_LE(ref->size().x, 400 + 0.01f);
    }
    EXPECT_TRUE(sawHighPriority);
    EXPECT_EQ(active(), "Next");
    EXPECT_EQ(wc::SceneManager::backgroundLoadingPriority(), wc::LoadPriority::BelowNormal);
}

TEST_F(BootTest, WithoutItsBarObjectsTheBootSceneStillLoads) {
    addScene("Boot", json::array({{{"name", "Loader"}, {"components", json::array({{{"type", "LoadingSceneController"}}})}}}));
    addScene("Next", json::array());
    loadNow("Boot");
    stepSeconds(1);
    EXPECT_EQ(active(), "Next");
}

}  // namespace
}  // namespace game::test
