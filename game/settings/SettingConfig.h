#pragma once
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"
#include "engine/render/Texture.h"

namespace wc {
class Material;
}

namespace game {

// One level theme: sky, ambient and fog colours, the vertical-fog colour, the ambience
// sound and the strip icon. Matched by `settingID` against a level object's `settingsID`.
struct SettingConfig {
    int settingID = 0;
    std::string ambienceSoundID;
    wc::AssetRef<wc::Texture> settingIcon;
    wc::AssetRef<wc::Material> skyBox;  // none keeps the snapshot's skybox
    bool changeFogColor = false;
    wc::Color fogColor;
    bool changeVerticalFogColor = false;
    wc::Color verticalFogColor;
    bool changeSkyColor = false;
    wc::Color skyColor;
    bool changeEquatorColor = false;
    wc::Color equatorColor;
    bool changeGroundColor = false;
    wc::Color groundColor;

    static void describe(wc::RecordBuilder<SettingConfig>& b);
};

}  // namespace game
