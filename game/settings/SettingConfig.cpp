/*
 * Pairs a field name with each member of SettingConfig for the record builder. The names are
 * strings of their own, so renaming a member does not change its field name, and a new member
 * needs its own entry here. LevelTheme::apply uses a colour only when its change flag is set.
 */
#include "game/settings/SettingConfig.h"

namespace game {

void SettingConfig::describe(wc::RecordBuilder<SettingConfig>& b) {
    b.field("settingID", &SettingConfig::settingID)
        .field("ambienceSoundID", &SettingConfig::ambienceSoundID)
        .field("settingIcon", &SettingConfig::settingIcon)
        .field("skyBox", &SettingConfig::skyBox)
        .field("changeFogColor", &SettingConfig::changeFogColor)
        .field("fogColor", &SettingConfig::fogColor)
        .field("changeVerticalFogColor", &SettingConfig::changeVerticalFogColor)
        .field("verticalFogColor", &SettingConfig::verticalFogColor)
        .field("changeSkyColor", &SettingConfig::changeSkyColor)
        .field("skyColor", &SettingConfig::skyColor)
        .field("changeEquatorColor", &SettingConfig::changeEquatorColor)
        .field("equatorColor", &SettingConfig::equatorColor)
        .field("changeGroundColor", &SettingConfig::changeGroundColor)
        .field("groundColor", &SettingConfig::groundColor);
}

}  // namespace game
