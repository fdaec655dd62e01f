/*
 * Tests configuration components that act while a scene loads: BatchingConfigurator, which gives
 * splash objects a common material and layer, and AddonConfig, which sets the time values.
 * Resources and starting values are therefore prepared before loadScene, and the results are read
 * right after it, mostly without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/util/AddonConfig.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

class SceneConfigTest : public GameCoreTest {
protected:
    // Each splash starts with a material of its own and a child on the default layer, so both a
    // missed replacement and one that spreads too far show up.
    static json splash(const std::string& name, bool active = true) {
        return {{"name", name},
                {"active", active},
                {"components",
                 {{{"type", "MeshFilter"}, {"mesh", "Primitives/Quad"}},
                  {{"type", "MeshRenderer"}, {"materials", {"Materials/Own"}}}}},
                {"children", {{{"name", "Drop"}}}}};
    }
};

TEST_F(SceneConfigTest, SplashesShareTheMaterialAndLayerWhenOneIsMissingOrInactive) {
    writeResource("Materials/Own", {{"shader", "Standard"}});
    writeResource("Materials/Splash", {{"shader", "Unlit"}});
    int layer = wc::Layers::nameToLayer("NO_HIT_PHYS2D");
    ASSERT_GE(layer, 0);
    // In the first pass SplashLiquidBase1 doesn't exist, in the second it is present but inactive.
    // Neither case may keep the other two splashes from being set up.
    for (bool inactive : {false, true}) {
        json roots = {splash("SplashBase1"), splash("SplashColorLiquidBase"),
                      {{"name", "Config"},
                       {"components", {{{"type", "BatchingConfigurator"}, {"splashesMaterial", "Materials/Splash"}}}}}};
        if (inactive) roots.push_back(splash("SplashLiquidBase1", false));
        loadScene(roots);
        for (const char* name : {"SplashBase1", "SplashColorLiquidBase"}) {
            wc::GameObject* go = wc::GameObject::find(name);
            ASSERT_NE(go, nullptr) << name;
            EXPECT_EQ(go->layer(), layer) << name;
            EXPECT_EQ(go->child(0)->layer(), 0) << name;  // the object alone, not its children
            // Comparing with the loaded asset checks that the splashes use that very material and
            // not copies of it.
            EXPECT_EQ(go->getComponent<wc::Renderer>()->sharedMaterial(), wc::Assets::load<wc::Material>("Materials/Splash"))
                << name;
        }
    }
}

TEST_F(SceneConfigTest, AddonConfigAppliesItsTimeSettingsBeforeTheFirstFrame) {
    loadScene({{"name", "Config"},
               {"components",
                {{{"type", "AddonConfig"},
                  {"fixedTimestep", 0.01},
                  {"maximumAllowedTimestep", 0.2},
                  {"timeScale", 0.5},
                  {"velocityIteration", 8},
                  {"inited", true}}}}});
    EXPECT_FLOAT_EQ(wc::Time::fixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(wc::Time::maximumDeltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(wc::Time::timeScale(), 0.5f);
    // A frame of 0.1 s is below the 0.2 s maximum, so it is not cut, and the time scale turns it
    // into 0.1 * 0.5 = 0.05 s.
    step(1, 0.1f);
    EXPECT_NEAR(wc::Time::deltaTime(), 0.05f, 1e-6f);
    EXPECT_EQ(wc::GameObject::find("Config")->getComponent<AddonConfig>()->velocityIteration, 8);
}

TEST_F(SceneConfigTest, AddonConfigLeavesValuesNeverCapturedAlone) {
    // A value other than the usual 1 is set first, so that a component overwriting the scale with
    // a default would be noticed.
    wc::Time::setTimeScale(0.75f);
    float fixed = wc::Time::fixedDeltaTime();
    loadScene({{"name", "Config"}, {"components", {{{"type", "AddonConfig"}}}}});
    EXPECT_FLOAT_EQ(wc::Time::timeScale(), 0.75f);
    EXPECT_FLOAT_EQ(wc::Time::fixedDeltaTime(), fixed);
}

}  // namespace game::test
