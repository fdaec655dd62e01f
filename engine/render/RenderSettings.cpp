/*
 * Puts the static, scene-wide look back to its starting values. The numbers repeat the header's
 * initialisers, so change both together; only the skybox differs, null there until this makes a
 * gradient material.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace wc {

void RenderSettings::reset() {
    skybox = defaultSkybox();
    ambientSkyColor = {0.55f, 0.6f, 0.7f, 1};
    ambientEquatorColor = {0.4f, 0.42f, 0.45f, 1};
    ambientGroundColor = {0.25f, 0.23f, 0.2f, 1};
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogMode = FogMode::Linear;
    fogStartDistance = 0;
    fogEndDistance = 300;
    fogDensity = 0.01f;
    shadowDistance = 30;
    shadowResolution = 1024;
    shadowStrength = 0.65f;
    softShadowReach = 0;
}

std::shared_ptr<Material> RenderSettings::defaultSkybox() { return Material::create("Skybox/Gradient", "Default Skybox"); }

}  // namespace wc
