/*
 * Runs the type registration of each game area and then adds the "settings" dump section, all
 * behind one static flag so that repeated calls change nothing.
 */
#include "game/GameInstall.h"

#include "engine/core/Dump.h"
#include "game/animals/AnimalsTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/settings/SettingsTypes.h"
#include "game/characters/CharactersTypes.h"
#include "game/cycle/CycleTypes.h"
#include "game/hud/HudTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/settings/GameSettingsDump.h"
#include "game/util/HelperTypes.h"
#include "game/util/SceneConfigTypes.h"
#include "game/services/ServicesTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/level/LevelTypes.h"
#include "game/player/PlayerTypes.h"

namespace game {

void installGame() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made from inside one of them returns at once.
    done = true;
    registerSettingsTypes();
    registerCycleTypes();
    registerScreensTypes();
    registerHudTypes();
    registerCharactersTypes();
    registerLevelTypes();
    registerPlayerTypes();
    registerAnimalsTypes();
    registerEconomyTypes();
    registerServicesTypes();
    registerCameraTypes();
    registerHelperTypes();
    registerSceneConfigTypes();
    // Passes a function instead of a finished state, so the settings can be read at dump time.
    wc::Dump::addSection("settings", [] { return GameSettingsDump::state(); });
}

}  // namespace game
