#include "game/GameInstall.h"

#include "engine/core/Dump.h"
#include "game/core/CameraTypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/CycleTypes.h"
#include "game/core/GameSettingsDump.h"
#include "game/core/HelperTypes.h"
#include "game/core/SceneConfigTypes.h"
#include "game/core/ServicesTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/level/LevelTypes.h"
#include "game/player/PlayerTypes.h"

namespace game {

void installGame() {
    static bool done = false;
    if (done) return;
    done = true;
    registerCoreTypes();
    registerCycleTypes();
    registerLevelTypes();
    registerPlayerTypes();
    registerEconomyTypes();
    registerServicesTypes();
    registerCameraTypes();
    registerHelperTypes();
    registerSceneConfigTypes();
    wc::Dump::addSection("settings", [] { return GameSettingsDump::state(); });
}

}  // namespace game
