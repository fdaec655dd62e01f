#pragma once
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace wc {

// Put on one object of a scene: at creation it makes its values the RenderSettings.
// A skybox field left empty keeps the current skybox.
class SceneRenderSettings final : public Component {
public:
    AssetRef<Material> skybox;
    Color ambientSkyColor{0.55f, 0.6f, 0.7f, 1};
    Color ambientEquatorColor{0.4f, 0.42f, 0.45f, 1};
    Color ambientGroundColor{0.25f, 0.23f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 0;
    float fogEndDistance = 300;
    float fogDensity = 0.01f;
    float softShadowReach = 0;  // metres; 0: soft shadows everywhere

    void onCreate() override;
};

}  // namespace wc
