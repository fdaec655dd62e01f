#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace wc {

enum class LightShadows { None, Hard, Soft };

// A directional light shining along its object's forward axis. The lit shaders use up to
// four, the brightest first. The first light with shadows on casts them (a shadow map
// around the camera, RenderSettings::shadowDistance deep) and is lit first.
class Light final : public Component {
public:
    Color color = Color::white();
    float intensity = 1;
    LightShadows shadows = LightShadows::None;

    static const std::vector<Light*>& active() { return active_; }
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    static inline std::vector<Light*> active_;
};

}  // namespace wc
