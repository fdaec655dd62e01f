/*
 * Adds the character module's types to the type registry under string names, along with the
 * members to be reached by name. Enemy and Hostage name Character as their base instead of
 * repeating its fields. The same function also installs Character's startup hook, so calling it
 * does more than fill the registry.
 */
#include "game/characters/CharactersTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterBodyHitHandler.h"
#include "game/characters/CharacterBruisesManager.h"
#include "game/characters/CharacterPerformanceController.h"
#include "game/characters/CharacterProp.h"
#include "game/characters/CharactersFaceController.h"
#include "game/characters/CharactersPerformanceController.h"
#include "game/characters/CharactersVibrationModule.h"
#include "game/characters/DrawBonesHelper.h"
#include "game/characters/EagleDragable.h"
#include "game/characters/Enemy.h"
#include "game/characters/EnemiesTruck.h"
#include "game/characters/FallObjectKillEnemy.h"
#include "game/characters/Hostage.h"
#include "game/characters/OutOfLandCharactersManager.h"
#include "game/characters/RamEnemy.h"

namespace game {

void registerCharactersTypes() {
    using wc::TypeRegistry;
    TypeRegistry::add<EagleDragable>("EagleDragable");
    // Name and member pointer are separate, so renaming a member in C++ leaves its registered name
    // unchanged. Both initLifes and the running lifes are listed; the bruises manager derives
    // damage from the pair, 200 and 150 giving 25 percent.
    TypeRegistry::add<Character>("Character")
        .field("initLifes", &Character::initLifes)
        .field("eagleHeadHitDamageMultiplier", &Character::eagleHeadHitDamageMultiplier)
        .field("gorillaDamageRelease", &Character::gorillaDamageRelease)
        .field("numBeesStingsToPanic", &Character::numBeesStingsToPanic)
        .field("beesStingPanicTime", &Character::beesStingPanicTime)
        .field("generalDeadMaterial", &Character::generalDeadMaterial)
        .field("deadMaterialsData", &Character::deadMaterialsData)
        .field("walkSpeed", &Character::walkSpeed)
        .field("panicRunSpeedVal", &Character::panicRunSpeedVal)
        .field("damageActions", &Character::damageActions)
        .field("isGood", &Character::isGood)
        .field("lifes", &Character::lifes)
        .field("totalDamage", &Character::totalDamage)
        .field("isDead", &Character::isDead)
        .field("freezed", &Character::freezed)
        .field("isGettingUp", &Character::isGettingUp)
        .field("isPanicRun", &Character::isPanicRun)
        .field("numBeesStings", &Character::numBeesStings);
    // Character is added above, so the base is registered by the time these two name it.
    TypeRegistry::add<Enemy>("Enemy").base<Character>();
    TypeRegistry::add<Hostage>("Hostage").base<Character>();
    // useEagleOption is read once for the drag handle, inside init(), so a later change neither
    // adds nor removes it. The owner, helper and body are private and set by init().
    TypeRegistry::add<CharacterProp>("CharacterProp")
        .field("damageToSetFree", &CharacterProp::damageToSetFree)
        .field("useEagleOption", &CharacterProp::useEagleOption)
        .field("useGorillaOption", &CharacterProp::useGorillaOption)
        .field("useElephantOption", &CharacterProp::useElephantOption);
    // A nested class registered under its short name. CharacterProp::init creates it and sets its
    // back reference, so no field is listed.
    TypeRegistry::add<CharacterProp::EagleDragableProp>("EagleDragableProp");
    // AddBodyCollisionListener adds this one on demand, and its listeners are functions supplied
    // at run time.
    TypeRegistry::add<CharacterBodyHitHandler>("CharacterBodyHitHandler");
    // The probability is compared with a roll from 0 to 100; the two thresholds are percentages of
    // initLifes lost.
    TypeRegistry::add<CharacterBruisesManager>("CharacterBruisesManager")
        .field("bruisesProbability", &CharacterBruisesManager::bruisesProbability)
        .field("bruise1DamagePerc", &CharacterBruisesManager::bruise1DamagePerc)
        .field("bruise2DamagePerc", &CharacterBruisesManager::bruise2DamagePerc);
    // wasDead and wasLifes are left out: onStart and onUpdate maintain them.
    TypeRegistry::add<CharactersFaceController>("CharactersFaceController")
        .field("faceObject", &CharactersFaceController::faceObject)
        .field("faceAngryTexture", &CharactersFaceController::faceAngryTexture)
        .field("faceDeadTexture", &CharactersFaceController::faceDeadTexture)
        .field("faceAngryTextureTimeSec", &CharactersFaceController::faceAngryTextureTimeSec);
    // Added to characters at run time by the type registered next. With no fields listed, its wait
    // after death stays at the default 5 unless code changes it.
    TypeRegistry::add<CharacterPerformanceController>("CharacterPerformanceController");
    TypeRegistry::add<CharactersPerformanceController>("CharactersPerformanceController");
    TypeRegistry::add<CharactersVibrationModule>("CharactersVibrationModule");
    TypeRegistry::add<OutOfLandCharactersManager>("OutOfLandCharactersManager");
    TypeRegistry::add<FallObjectKillEnemy>("FallObjectKillEnemy");
    TypeRegistry::add<DrawBonesHelper>("DrawBonesHelper");
    TypeRegistry::add<EnemiesTruck>("EnemiesTruck");
    TypeRegistry::add<RamEnemy>("RamEnemy");
    // Runs last, once the types above are in the registry.
    Character::installStartupHook();
}

}  // namespace game
