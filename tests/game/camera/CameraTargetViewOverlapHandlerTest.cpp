/*
 * Checks how renderers standing between a camera object and its target are made see-through, or
 * switched off when no see-through material is given, and later restored. Scenes are written as
 * JSON with the target at z = 10, and the swap is looked for only after stepping. A renderer can
 * qualify in two ways, by lying on the way to the target or by touching an optional trigger
 * sphere, and in both cases its layer must be in the handler's mask.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraTargetViewOverlapHandler.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

class CameraTargetViewOverlapHandlerTest : public GameCoreTest {
protected:
    static constexpr int kHideable = 8;

    // The materials are written here because every scene below names them when it loads.
    void SetUp() override {
        GameCoreTest::SetUp();
        writeResource("Materials/Wall", {{"shader", "Standard"}});
        writeResource("Materials/Glass", {{"shader", "Unlit"}});
    }
    static json wall(const std::string& name, float z, int layer, json materials) {
        return {{"name", name},
                {"layer", layer},
                {"position", {0, 0, z}},
                {"components",
                 {{{"type", "MeshFilter"}, {"mesh", "Primitives/Box"}},
                  {{"type", "MeshRenderer"}, {"materials", materials}},
                  {{"type", "BoxCollider"}}}}};
    }
    // Adds the fields shared by the simpler tests to the handler's own. "Plain" also stands before
    // the target, at z = 7, but on layer 0, so it shows that the mask decides and not the position
    // alone.
    void load(const json& handler, float wallZ = 5) {
        json h = handler;
        h["type"] = "CameraTargetViewOverlapHandler";
        h["target"] = "Target";
        // A mask has one bit per layer: 1 shifted by 8 is 256, which admits layer 8 and leaves out
        // layer 0.
        h["hideableObjectsLayersMask"] = 1u << kHideable;
        loadScene({{{"name", "Target"}, {"position", {0, 0, 10}}},
                   wall("Wall", wallZ, kHideable, {"Materials/Wall", "Materials/Wall"}),
                   wall("Plain", 7, 0, {"Materials/Wall"}),
                   {{"name", "Cam"}, {"components", {h}}}});
        handler_ = wc::GameObject::find("Cam")->getComponent<CameraTargetViewOverlapHandler>();
    }
    static wc::Renderer* renderer(const char* name) { return wc::GameObject::find(name)->getComponent<wc::Renderer>(); }
    CameraTargetViewOverlapHandler* handler_ = nullptr;
};

TEST_F(CameraTargetViewOverlapHandlerTest, BuildsItsTriggerSphereAndSharedSeeThroughTables) {
    load({{"hiddenObjectsMat", "Materials/Glass"}, {"sphereTriggerRad", 0.5}});
    auto* sphere = handler_->gameObject()->getComponent<wc::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
    ASSERT_EQ(handler_->hiddenObjectsMats.size(), 15u);
    // Table n holds n entries, so a renderer with n materials finds one of matching length.
    // Fifteen tables cover 0 to 14 materials.
    for (size_t n = 0; n < 15; ++n) EXPECT_EQ(handler_->hiddenObjectsMats[n].size(), n);
    EXPECT_EQ(handler_->hits.size(), 1000u);
    // Running init() again with a zero radius must take the existing sphere away. The step gives
    // the removal a frame to take effect.
    handler_->sphereTriggerRad = 0;
    handler_->init();
    step();
    EXPECT_EQ(handler_->gameObject()->getComponent<wc::SphereCollider>(), nullptr);
}

TEST_F(CameraTargetViewOverlapHandlerTest, SwapsInTheSeeThroughMaterialWhileInTheWayAndGivesItBack) {
    load({{"hiddenObjectsMat", "Materials/Glass"}});
    step();
    wc::Renderer* wallR = renderer("Wall");
    auto mats = wallR->sharedMaterials();
    // The wall has two material slots, and both must be swapped and later restored.
    ASSERT_EQ(mats.size(), 2u);
    EXPECT_EQ(mats[0].get(), handler_->hiddenObjectsMat.get());
    EXPECT_EQ(mats[1].get(), handler_->hiddenObjectsMat.get());
    EXPECT_TRUE(wallR->enabled());
    // Not on a hideable layer: untouched.
    EXPECT_NE(renderer("Plain")->sharedMaterial().get(), handler_->hiddenObjectsMat.get());
    // At z = -5 the wall is behind the camera object and no longer on the way to the target.
    wc::GameObject::find("Wall")->transform()->setPosition({0, 0, -5});
    step();
    EXPECT_NE(wallR->sharedMaterials()[0].get(), handler_->hiddenObjectsMat.get());
    EXPECT_NE(wallR->sharedMaterials()[1].get(), handler_->hiddenObjectsMat.get());
    EXPECT_TRUE(handler_->hidedRenderers.empty());
}

TEST_F(CameraTargetViewOverlapHandlerTest, WithoutASeeThroughMaterialHidesAndShowsAgain) {
    load(json::object());
    step();
    EXPECT_FALSE(renderer("Wall")->enabled());
    EXPECT_TRUE(renderer("Plain")->enabled());
    // This time the target moves. At z = 2 it is nearer than the wall at z = 5, so the wall now
    // stands behind it.
    wc::GameObject::find("Target")->transform()->setPosition({0, 0, 2});
    step();
    EXPECT_TRUE(renderer("Wall")->enabled());
    EXPECT_TRUE(handler_->hidedRenderers.empty());
}

TEST_F(CameraTargetViewOverlapHandlerTest, ScenesInsideTheTriggerSphereGoSeeThroughToo) {
    json h = {{"type", "CameraTargetViewOverlapHandler"}, {"target", "Target"}, {"sphereTriggerRad", 0.5},
              {"hideableObjectsLayersMask", 1u << kHideable}, {"hiddenObjectsMat", "Materials/Glass"}};
    json near = wall("Near", 0, kHideable, {"Materials/Wall"});
    // The centre is 0.6 away from a sphere of radius 0.5, so it is the collider's extent that
    // reaches inside.
    near["position"] = {0.6, 0, 0};
    // A kinematic body takes part in trigger contacts without being pulled down by gravity.
    near["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
    json plain = wall("NearPlain", 0, 0, {"Materials/Wall"});
    plain["position"] = {-0.6, 0, 0};
    plain["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
    loadScene({{{"name", "Target"}, {"position", {0, 0, 10}}}, near, plain, {{"name", "Cam"}, {"components", {h}}}});
    auto* handler = wc::GameObject::find("Cam")->getComponent<CameraTargetViewOverlapHandler>();
    step(3);
    ASSERT_EQ(handler->hittedHideableObjects.size(), 1u);
    EXPECT_EQ(renderer("Near")->sharedMaterial().get(), handler->hiddenObjectsMat.get());
    EXPECT_NE(renderer("NearPlain")->sharedMaterial().get(), handler->hiddenObjectsMat.get());
    wc::GameObject::find("Near")->transform()->setPosition({5, 0, 0});
    step(3);
    EXPECT_TRUE(handler->hittedHideableObjects.empty());
    EXPECT_NE(renderer("Near")->sharedMaterial().get(), handler->hiddenObjectsMat.get());
}

TEST_F(CameraTargetViewOverlapHandlerTest, ATooManyMaterialsRendererIsLeftAsItIsWithOneWarning) {
    allowProblem("too many materials");
    json fifteen = json::array();
    // Fifteen is the first count without a table, since the largest one holds 14.
    for (int i = 0; i < 15; ++i) fifteen.push_back("Materials/Wall");
    json h = {{"type", "CameraTargetViewOverlapHandler"}, {"target", "Target"},
              {"hideableObjectsLayersMask", 1u << kHideable}, {"hiddenObjectsMat", "Materials/Glass"}};
    loadScene({{{"name", "Target"}, {"position", {0, 0, 10}}}, wall("Big", 5, kHideable, fifteen),
               {{"name", "Cam"}, {"components", {h}}}});
    // Three frames give three chances to warn, so a count of one shows that the warning is not
    // repeated each frame.
    step(3);
    EXPECT_EQ(countProblems("too many materials"), 1);
    auto* handler = wc::GameObject::find("Cam")->getComponent<CameraTargetViewOverlapHandler>();
    EXPECT_NE(renderer("Big")->sharedMaterial().get(), handler->hiddenObjectsMat.get());
    EXPECT_TRUE(handler->hidedRenderers.empty());
}

}  // namespace game::test
