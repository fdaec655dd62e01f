/*
 * Binds string names to the animal components, their bases and their tunable fields, so that they
 * can be reached by name. Each chain starts with a type and adds pairs of a field name and a
 * member pointer; a member left out of its chain keeps its class default until code sets it. The
 * closing call hands the engine a callback that puts static state back, because statics outlive
 * the objects of a run. All of it happens in one function, which has to run before anything looks
 * these names up.
 */
#include "game/animals/AnimalsTypes.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/animals/AnimalsLevelingButton.h"
#include "game/animals/AnimalsLevelingController.h"
#include "game/animals/Bee.h"
#include "game/animals/Eagle.h"
#include "game/animals/EagleInGroup.h"
#include "game/animals/EagleTriggerBtn.h"
#include "game/animals/Elephant.h"
#include "game/animals/ElephantBreakWall.h"
#include "game/animals/ElephantInGroup.h"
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
    // The strings are separate from the members they point to: renaming a member in C++ leaves its
    // string as it was, and changing a string breaks any lookup that uses it.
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
    // Only the speed factor and the lifetime are listed. damage, damageHead and stingsMul start at
    // 0, 0 and 1 and are left for code to set, so a bee that nobody fills in stings for no damage.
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
    TypeRegistry::add<Elephant>("Elephant")
        .base<CalledAnimal>()
        .field("runSpeed", &Elephant::runSpeed)
        .field("checkWillHitForwardOffset", &Elephant::checkWillHitForwardOffset)
        .field("throwAwayPowerMul", &Elephant::throwAwayPowerMul)
        .field("damage", &Elephant::damage);
    // Characters tell a group copy's hit by this name.
    TypeRegistry::add<ElephantInGroup>("ElephantInGroup");
    TypeRegistry::add<ElephantBreakWall>("ElephantBreakWall")
        .field("fragmentsRoot", &ElephantBreakWall::fragmentsRoot)
        .field("hideOnBreakRenderers", &ElephantBreakWall::hideOnBreakRenderers);
    // Eagle derives from both CalledAnimal and EagleCarrier, but only CalledAnimal is named as a
    // base. The fields declared in EagleCarrier are therefore listed here one by one. damage is a
    // range, 4 to 7 by default, not a single number.
    TypeRegistry::add<Eagle>("Eagle")
        .base<CalledAnimal>()
        .field("damage", &Eagle::damage)
        .field("enemyGiantDamageMultiplier", &Eagle::enemyGiantDamageMultiplier)
        .field("launchSpeedMul", &Eagle::launchSpeedMul)
        .field("dragCharacterForce", &Eagle::dragCharacterForce)
        .field("dragMass", &Eagle::dragMass)
        .field("noStickLifetime", &Eagle::noStickLifetime)
        .field("stickLifetime", &Eagle::stickLifetime)
        .field("unstickedLifetime", &Eagle::unstickedLifetime);
    // No fields are listed: EagleInGroup::GetNew copies the tuning from the Eagle on the same
    // object and cuts the damage to 0.4 of it.
    TypeRegistry::add<EagleInGroup>("EagleInGroup");
    TypeRegistry::add<EagleTriggerBtn>("EagleTriggerBtn")
        .field("objectToDisableOnClick", &EagleTriggerBtn::objectToDisableOnClick)
        .field("animatorToPlayOnClick", &EagleTriggerBtn::animatorToPlayOnClick)
        .field("animationClipName", &EagleTriggerBtn::animationClipName)
        .field("releaseButtonMaterial", &EagleTriggerBtn::releaseButtonMaterial)
        .field("releseMoveDir", &EagleTriggerBtn::releseMoveDir)
        .field("releseInsetDist", &EagleTriggerBtn::releseInsetDist);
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
    // The callback captures nothing and goes through statics, so it needs no live animal. The
    // eagle and bee lists are not cleared here, since each object takes itself out of its list in
    // onDestroy.
    wc::Engine::onRunReset("game.animals", [] {
        // A value of true left by one run would still hold in the next.
        AnimalsLevelingButton::ClickBlocked = false;
        AnimalsLevelingController::resetStatics();
        GroupAnimalsVisualManager::resetStatics();
    });
}

}  // namespace game
