/*
 * Copies this component's values into the static RenderSettings at creation, so later edits to its
 * fields do not reach them; shadow distance, resolution and strength are not copied and keep their
 * current values.
 */
#include "engine/render/SceneRenderSettings.h"

namespace wc {

void SceneRenderSettings::onCreate() {
    if (auto s = skybox.shared()) RenderSettings::skybox = s;
    RenderSettings::ambientSkyColor = ambientSkyColor;
    RenderSettings::ambientEquatorColor = ambientEquatorColor;
    RenderSettings::ambientGroundColor = ambientGroundColor;
    RenderSettings::fog = fog;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogMode = fogMode;
    RenderSettings::fogStartDistance = fogStartDistance;
    RenderSettings::fogEndDistance = fogEndDistance;
    RenderSettings::fogDensity = fogDensity;
    RenderSettings::softShadowReach = softShadowReach;
}

}  // namespace wc
