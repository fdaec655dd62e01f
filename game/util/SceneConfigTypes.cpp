/*
 * Registers three component types under text names, pairing field names with member pointers in
 * one chain per type.
 */
#include "game/util/SceneConfigTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/util/AddonConfig.h"
#include "game/util/AnimationEventsHandler.h"
#include "game/util/BatchingConfigurator.h"

namespace game {

void registerSceneConfigTypes() {
    wc::TypeRegistry::add<BatchingConfigurator>("BatchingConfigurator")
        .field("splashesMaterial", &BatchingConfigurator::splashesMaterial);
    using A = AddonConfig;
    // The strings are independent of the member names: renaming a member leaves its key as it was,
    // while a new member stays unknown to the registry until it gets a line in this chain. A
    // changed string no longer matches data written with the old one.
    wc::TypeRegistry::add<A>("AddonConfig")
        .field("fixedTimestep", &A::fixedTimestep)
        .field("maximumAllowedTimestep", &A::maximumAllowedTimestep)
        .field("timeScale", &A::timeScale)
        .field("velocityIteration", &A::velocityIteration)
        .field("positionIteration", &A::positionIteration)
        .field("velocityThreshold", &A::velocityThreshold)
        .field("maxLinearCorrection", &A::maxLinearCorrection)
        .field("maxAngularCorrection", &A::maxAngularCorrection)
        .field("maxTranslationSpeed", &A::maxTranslationSpeed)
        .field("maxRotationSpeed", &A::maxRotationSpeed)
        .field("baumgarteScale", &A::baumgarteScale)
        .field("baumgarteTimeOfImpactScale", &A::baumgarteTimeOfImpactScale)
        .field("timeToSleep", &A::timeToSleep)
        .field("linearSleepTolerance", &A::linearSleepTolerance)
        .field("angularSleepTolerance", &A::angularSleepTolerance)
        .field("defaultContactOffset", &A::defaultContactOffset)
        .field("useMultithreading", &A::useMultithreading)
        .field("inited", &A::inited);
    // Listed without fields, so the type is known by name but no values are registered for it.
    wc::TypeRegistry::add<AnimationEventsHandler>("AnimationEventsHandler");
}

}  // namespace game
