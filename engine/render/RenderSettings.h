#pragma once
#include <memory>

#include "engine/math/Types.h"

namespace wc {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: the skybox drawn by cameras that clear to it, the ambient light
// (sky above, equator at the horizon, ground below, blended by the surface's normal) and
// the fog, and how far and how dark shadows are. Reset with every run; scenes set it through a SceneRenderSettings component.
class RenderSettings {
public:
    static inline std::shared_ptr<Material> skybox;  // shader "Skybox/Gradient"; null: background colour
    static inline Color ambientSkyColor{0.55f, 0.6f, 0.7f, 1};
    static inline Color ambientEquatorColor{0.4f, 0.42f, 0.45f, 1};
    static inline Color ambientGroundColor{0.25f, 0.23f, 0.2f, 1};
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 0;
    static inline float fogEndDistance = 300;
    static inline float fogDensity = 0.01f;
    // Shadows of the first light whose shadows are on: cast within this distance of the camera.
    static inline float shadowDistance = 30;
    static inline int shadowResolution = 1024;  // shadow map side, texels
    static inline float shadowStrength = 0.65f; // 1 leaves only ambient light in shadow
    // Soft shadows only on what lies within this distance of the camera (metres), the
    // single hard tap beyond, where the soft edge is a few pixels wide; 0: soft everywhere.
    static inline float softShadowReach = 0;
    // Whether draws of render queue `queue` take the hard tap beyond the reach: opaque ones
    // only (transparent ones cover few pixels, and their hard forms would be programs of
    // their own). Both the draws and the forms linked ahead follow it.
    static bool hardBeyondReach(int queue) { return softShadowReach > 0 && queue <= 2500; }

    static void reset();
    // A gradient skybox material with the shader's default colours.
    static std::shared_ptr<Material> defaultSkybox();
};

}  // namespace wc
