#pragma once
#include <memory>

#include "engine/math/Types.h"
#include "game/settings/SettingConfig.h"

namespace game {

// The scene's look that a level theme changes: skybox, ambient and fog colours, and the
// colour of the "VerticalFog" root object.
class LevelTheme {
public:
    struct Snapshot {
        std::shared_ptr<wc::Material> skybox;
        wc::Color ambientSky, ambientEquator, ambientGround, fog;
    };

    static Snapshot take();
    static void restore(const Snapshot& s);
    // The theme's skybox when it has one and the colours whose flags are set. The vertical
    // fog gets its own copy of its material, so the shared one (and the next load) keeps
    // the scene's colour.
    static void apply(const SettingConfig& theme);
};

}  // namespace game
