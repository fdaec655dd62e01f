/*
 * Registers the level components by name with the fields exposed for each, and hooks the level's
 * static state into the engine's run reset and its dump. Parts that components look up themselves
 * at creation are not listed as fields.
 */
#include "game/level/LevelTypes.h"

#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/ActionZone.h"
#include "game/level/AnimalCage.h"
#include "game/level/IslandCage.h"
#include "game/level/IslandCageAnimal.h"
#include "game/level/ActionZoneInfo.h"
#include "game/level/ActionZoneMovePoint.h"
#include "game/level/ActionsZonesManager.h"
#include "game/level/FinalMode.h"
#include "game/level/ChasingMode.h"
#include "game/level/ChasingModeEnemiesController.h"
#include "game/level/Dynamite.h"
#include "game/level/LevelFinalPoint.h"
#include "game/level/LevelObject.h"
#include "game/level/MoneyOnLevel.h"

namespace game {

void registerLevelTypes() {
    using wc::TypeRegistry;
    TypeRegistry::add<ActionZone>("ActionZone")
        .field("isFirstZone", &ActionZone::isFirstZone)
        .field("nextActionZone", &ActionZone::nextActionZone)
        .field("zoneSwitchDelay", &ActionZone::zoneSwitchDelay)
        .field("zoneChangeTriggers", &ActionZone::zoneChangeTriggers)
        .field("enterPoints", &ActionZone::enterPoints)
        .field("exitPoints", &ActionZone::exitPoints);
    // Names the zone as its base rather than repeating the zone's fields; `numMoneyCollected` is a
    // running count and is not registered.
    TypeRegistry::add<FinalMode>("FinalMode").base<ActionZone>();
    TypeRegistry::add<ActionsZonesManager>("ActionsZonesManager");
    TypeRegistry::add<ActionZoneInfo>("ActionZoneInfo")
        .field("actionZone", &ActionZoneInfo::actionZone)
        .field("actionZoneUID", &ActionZoneInfo::actionZoneUID);
    TypeRegistry::add<ActionZoneMovePoint>("ActionZoneMovePoint")
        .field("predelay", &ActionZoneMovePoint::predelay)
        .field("isJumpPoint", &ActionZoneMovePoint::isJumpPoint)
        .field("hasJumpFeedback", &ActionZoneMovePoint::hasJumpFeedback)
        .field("speedCoef", &ActionZoneMovePoint::speedCoef);
    // Only the two tuning numbers are listed, since `onCreate` finds the points and the animation
    // among the object's children.
    TypeRegistry::add<LevelFinalPoint>("LevelFinalPoint")
        .field("completeDelay", &LevelFinalPoint::completeDelay)
        .field("playerSpeed", &LevelFinalPoint::playerSpeed);
    TypeRegistry::add<ChasingMode>("ChasingMode").field("enemiesController", &ChasingMode::enemiesController);
    // It has no fields, because `init` fills its list from the container it is given.
    TypeRegistry::add<ChasingModeEnemiesController>("ChasingModeEnemiesController");
    // These classes keep state in static members, which outlive the objects of a run. A new class
    // with such state needs its own line here, or one run's entries would carry over into the
    // next.
    wc::Engine::onRunReset("game.level", [] {
        Dynamite::resetStatics();
        ActionZone::resetStatics();
        ActionsZonesManager::resetStatics();
        MoneyOnLevel::resetStatics();
        IslandCage::resetStatics();
    });
    TypeRegistry::add<AnimalCage>("AnimalCage").field("animalID", &AnimalCage::animalID);
    // The links to other cages can't be found by searching below the cage, so they are a field;
    // its visuals and animals are looked up at creation.
    TypeRegistry::add<IslandCage>("IslandCage").field("coactivatingCages", &IslandCage::coactivatingCages);
    TypeRegistry::add<IslandCageAnimal>("IslandCageAnimal");
    TypeRegistry::add<MoneyOnLevel>("MoneyOnLevel").field("numMoney", &MoneyOnLevel::numMoney);
    TypeRegistry::add<LevelObject>("LevelObject")
        .field("isRuntime", &LevelObject::isRuntime)
        .field("settingsID", &LevelObject::settingsID)
        .field("killEnemiesOutOfLand", &LevelObject::killEnemiesOutOfLand);
    // Wrapped in a function, so the state is read when the section is requested and not at
    // registration.
    wc::Dump::addSection("zones", [] { return ActionsZonesManager::dumpState(); });
}

}  // namespace game
