#include "game/animals/AnimalsTypes.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "game/animals/AnimalsLevelingButton.h"
#include "game/animals/AnimalsLevelingController.h"
#include "game/animals/Bee.h"
#include "game/animals/LevelingWindow.h"
#include "game/animals/Gorilla.h"
#include "game/animals/GorillaAnimEventsHandler.h"
#include "game/animals/GorillaBreakableObject.h"
#include "game/animals/GorillaInGroup.h"
#include "game/animals/GroupAnimalsVisualManager.h"
#include "game/animals/HoldableByGorilla.h"
#include "game/characters/CharacterProp.h"
#include "game/characters/HoldableByGorillaProp.h"

namespace game {

void registerAnimalsTypes() {
    using wc::TypeRegistry;
    TypeRegistry::add<Gorilla>("Gorilla")
        .base<CalledAnimal>()
        .field("characterHoldTransform", &Gorilla::characterHoldTransform)
        .field("explosionRad", &Gorilla::explosionRad)
        .field("explosionForceMul", &Gorilla::explosionForceMul)
        .field("explosionUpwardMultiplier", &Gorilla::explosionUpwardMultiplier)
        .field("enemyGrabRad", &Gorilla::enemyGrabRad)
        .field("generalDeadMaterial", &Gorilla::generalDeadMaterial)
        .field("deadMaterialsData", &Gorilla::deadMaterialsData);
    TypeRegistry::add<GorillaInGroup>("GorillaInGroup");
    TypeRegistry::add<Bee>("Bee")
        .base<CalledAnimal>()
        .field("launchSpeedMul", &Bee::launchSpeedMul)
        .field("lifetime", &Bee::lifetime);
    TypeRegistry::add<GorillaAnimEventsHandler>("GorillaAnimEventsHandler");
    TypeRegistry::add<HoldableByGorilla>("HoldableByGorilla");
    TypeRegistry::add<HoldableByGorillaProp>("HoldableByGorillaProp")
        .base<HoldableByGorilla>()
        .field("characterProp", &HoldableByGorillaProp::characterProp);
    TypeRegistry::add<GorillaBreakableObject>("GorillaBreakableObject")
        .field("numHitsToDestroy", &GorillaBreakableObject::numHitsToDestroy);
    TypeRegistry::add<AnimalsLevelingController>("AnimalsLevelingController")
        .field("initLevelingPrice", &AnimalsLevelingController::initLevelingPrice)
        .field("levelingPriceMul", &AnimalsLevelingController::levelingPriceMul)
        .field("maxGroupAnimals", &AnimalsLevelingController::maxGroupAnimals)
        .field("resetNumGroupAnimalsOnExtraUp", &AnimalsLevelingController::resetNumGroupAnimalsOnExtraUp)
        .field("animalsScales", &AnimalsLevelingController::animalsScales)
        .field("extraAnimalsScalesNames", &AnimalsLevelingController::extraAnimalsScalesNames)
        .field("groupAnimalsConfiguration", &AnimalsLevelingController::groupAnimalsConfiguration);
    TypeRegistry::add<AnimalsLevelingButton>("AnimalsLevelingButton")
        .field("animalType", &AnimalsLevelingButton::animalType)
        .field("infoPostfix", &AnimalsLevelingButton::infoPostfix);
    TypeRegistry::add<LevelingWindow>("LevelingWindow")
        .field("minLevelToShow", &LevelingWindow::minLevelToShow)
        .field("offsetLevelingBtnsFromAnimalBtns", &LevelingWindow::offsetLevelingBtnsFromAnimalBtns);
    wc::Engine::onRunReset("game.animals", [] {
        AnimalsLevelingButton::ClickBlocked = false;
        AnimalsLevelingController::resetStatics();
        GroupAnimalsVisualManager::resetStatics();
    });
}

}  // namespace game
