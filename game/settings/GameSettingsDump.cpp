/*
 * Builds the settings section as one JSON object. Counters are read whether or not a settings
 * object exists, values that depend on one are added only when it is there, and the render
 * settings are read as they stand at the call, so a theme already applied shows in them.
 */
#include "game/settings/GameSettingsDump.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/settings/ABTest.h"
#include "game/settings/GameSettings.h"
#include "game/level/LevelObject.h"

namespace game {

nlohmann::json GameSettingsDump::state() {
    nlohmann::json s;
    // Reading the level can also write: a stored value below 1 is stored back as 1 here.
    s["curLevel"] = GameSettings::curLevel();
    s["numCoins"] = GameSettings::NumCoins();
    s["numKeys"] = GameSettings::NumKeys();
    GameSettings* g = GameSettings::config();
    s["active"] = g != nullptr;
    // Without a settings object these keys are missing, not null. With one but no level object,
    // levelObject is null and settingsID is -1.
    if (g) {
        s["curOriginalLevelIdx"] = GameSettings::CurOriginalLevelIdx();
        s["levelsLoops"] = GameSettings::LevelsLoops();
        LevelObject* lo = GameSettings::CurLevelObject();
        s["levelObject"] = lo ? nlohmann::json(lo->gameObject()->name()) : nlohmann::json();
        s["settingsID"] = lo ? lo->settingsID : -1;
        s["roster"] = wc::FieldIO<std::vector<AnimalDescription>>::write(g->animalsData);
    }
    s["skybox"] = wc::RenderSettings::skybox ? nlohmann::json(wc::RenderSettings::skybox->name) : nlohmann::json();
    s["ambientSkyColor"] = wc::FieldIO<wc::Color>::write(wc::RenderSettings::ambientSkyColor);
    s["ambientEquatorColor"] = wc::FieldIO<wc::Color>::write(wc::RenderSettings::ambientEquatorColor);
    s["ambientGroundColor"] = wc::FieldIO<wc::Color>::write(wc::RenderSettings::ambientGroundColor);
    s["fogColor"] = wc::FieldIO<wc::Color>::write(wc::RenderSettings::fogColor);
    if (auto v = ABTest::GetTrackingVersion()) s["abTrackingVersion"] = *v;
    return s;
}

}  // namespace game
