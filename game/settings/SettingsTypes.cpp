/*
 * Makes the settings components known to the type registry and hooks up the resets of their static
 * state. registerSettingsTypes is the entry point: it names the AnimalType values, adds the
 * component types with their fields, then registers callbacks that reset the statics of
 * GameSettings and ABTest. Type and field names are strings bound to classes and members, so they
 * can differ from the C++ names.
 */
#include "game/settings/SettingsTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/settings/ABTest.h"
#include "game/settings/ABTestDebug.h"
#include "game/settings/AnimalType.h"
#include "game/settings/GameSettings.h"

namespace game {

namespace {
// Members such as curLevelObject_, curOriginalLevelIdx_ and beesModeForcedLevelsHashSet have no
// entry. IsForcedBeesLevel looks in that set, not in the beesModeForcedLevels list registered
// here.
void registerGameSettings() {
    using G = GameSettings;
    // GameSettings::LevelTemplateAhead reads the scene's JSON by hand and looks for the type name
    // GameSettings and the fields CLEAR_SAVES and levelsPrefabsPaths. Renaming one of them only
    // here would make it miss the component, take CLEAR_SAVES as true or find no paths.
    // levelsSettingsIDs is matched to levelsPrefabsPaths by position, so both lists must keep the
    // same order.
    wc::TypeRegistry::add<G>("GameSettings")
        .field("CLEAR_SAVES", &G::CLEAR_SAVES)
        .field("charactersInjuredAnimationClips", &G::charactersInjuredAnimationClips)
        .field("lifesPercToInjureAnim", &G::lifesPercToInjureAnim)
        .field("charactersMaxStandUpTime", &G::charactersMaxStandUpTime)
        .field("settingsConfig", &G::settingsConfig)
        .field("levelsChangeFaderPrefab", &G::levelsChangeFaderPrefab)
        .field("LEVELS_NUM_DIAMONDS", &G::LEVELS_NUM_DIAMONDS)
        .field("fsMoneyItemLevels", &G::fsMoneyItemLevels)
        .field("fsMoneyItemDiamonds", &G::fsMoneyItemDiamonds)
        .field("beesStingsCloneBasePrefab", &G::beesStingsCloneBasePrefab)
        .field("beesModeFirstLevels", &G::beesModeFirstLevels)
        .field("beesModeNumLevels", &G::beesModeNumLevels)
        .field("beesWindowShowLevelsRate", &G::beesWindowShowLevelsRate)
        .field("numBeeStingsToLoopAnim", &G::numBeeStingsToLoopAnim)
        .field("beesModeForcedLevels", &G::beesModeForcedLevels)
        .field("bruiseMaterial", &G::bruiseMaterial)
        .field("animalsData", &G::animalsData)
        .field("maxCageAnimalLevel", &G::maxCageAnimalLevel)
        .field("powerUpBonusNumLevels", &G::powerUpBonusNumLevels)
        .field("birdsTypePowerUpMat", &G::birdsTypePowerUpMat)
        .field("gorillasTypePowerUpMat", &G::gorillasTypePowerUpMat)
        .field("elephantsTypePowerUpMat", &G::elephantsTypePowerUpMat)
        .field("puGorillaScale", &G::puGorillaScale)
        .field("puGorillaExpRadMul", &G::puGorillaExpRadMul)
        .field("puGorillaExplosionForceMul", &G::puGorillaExplosionForceMul)
        .field("puGorillaExplosionUpwardMul", &G::puGorillaExplosionUpwardMul)
        .field("puElephantScale", &G::puElephantScale)
        .field("puElephantThrowAwayPowerMul", &G::puElephantThrowAwayPowerMul)
        .field("puEagleScale", &G::puEagleScale)
        .field("puEagleDragEnemyForceMul", &G::puEagleDragEnemyForceMul)
        .field("intAvailableAnimalTypes", &G::intAvailableAnimalTypes)
        .field("throwObjectDistToPlayerToKill", &G::throwObjectDistToPlayerToKill)
        .field("shakeCameraOnGorillaHit", &G::shakeCameraOnGorillaHit)
        .field("shakeCameraOnGorillaHitPowerMul", &G::shakeCameraOnGorillaHitPowerMul)
        .field("reviveKillRadius", &G::reviveKillRadius)
        .field("reviveRemovePlayerKillersRadius", &G::reviveRemovePlayerKillersRadius)
        .field("explosionRad", &G::explosionRad)
        .field("explosionForceMul", &G::explosionForceMul)
        .field("explosionIntervals", &G::explosionIntervals)
        .field("levelsPrefabsPaths", &G::levelsPrefabsPaths)
        .field("animalOpenLevels", &G::animalOpenLevels)
        .field("levelsSettingsIDs", &G::levelsSettingsIDs)
        .field("previewAnimalID", &G::previewAnimalID);
}
}  // namespace

void registerSettingsTypes() {
    // Ties each name to its enumerator; a new AnimalType value needs a pair here to be known by
    // name.
    wc::TypeRegistry::enumeration<AnimalType>({{"None", AnimalType::None},
                                               {"Gorilla", AnimalType::Gorilla},
                                               {"Elephant", AnimalType::Elephant},
                                               {"Eagle", AnimalType::Eagle},
                                               {"Special", AnimalType::Special}});
    registerGameSettings();
    wc::TypeRegistry::add<ABTest>("ABTest")
        .field("ABTestVersion", &ABTest::ABTestVersion)
        .field("baseProgstatVersion", &ABTest::baseProgstatVersion)
        .field("curABTestID", &ABTest::curABTestID)
        .field("ABTestSettings", &ABTest::ABTestSettings);
    // Registered by name alone, with no fields.
    wc::TypeRegistry::add<ABTestDebug>("ABTestDebug");
    // Statics outlive the component objects, so without a reset their values would carry over from
    // one run to the next. The lambda calls resetStatics when the reset fires, not at
    // registration.
    wc::Engine::onRunReset("GameSettings", [] { GameSettings::resetStatics(); });
    wc::Engine::onRunReset("ABTest", [] { ABTest::resetStatics(); });
}

}  // namespace game
