#include "game/level/LevelTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/ActionZone.h"
#include "game/level/FinalMode.h"
#include "game/level/ChasingMode.h"
#include "game/level/ChasingModeEnemiesController.h"
#include "game/level/Dynamite.h"
#include "game/level/LevelObject.h"
#include "game/level/MoneyOnLevel.h"

namespace game {

void registerLevelTypes() {
    using wc::TypeRegistry;
    TypeRegistry::add<ActionZone>("ActionZone");
    TypeRegistry::add<FinalMode>("FinalMode").base<ActionZone>();
    TypeRegistry::add<ChasingMode>("ChasingMode").field("enemiesController", &ChasingMode::enemiesController);
    TypeRegistry::add<ChasingModeEnemiesController>("ChasingModeEnemiesController");
    wc::Engine::onRunReset("game.level", [] { Dynamite::resetStatics(); });
    TypeRegistry::add<MoneyOnLevel>("MoneyOnLevel").field("numMoney", &MoneyOnLevel::numMoney);
    wc::Engine::onRunReset("MoneyOnLevel", [] { MoneyOnLevel::resetStatics(); });
    TypeRegistry::add<LevelObject>("LevelObject")
        .field("isRuntime", &LevelObject::isRuntime)
        .field("settingsID", &LevelObject::settingsID)
        .field("killEnemiesOutOfLand", &LevelObject::killEnemiesOutOfLand);
}

}  // namespace game
