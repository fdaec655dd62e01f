/*
 * Registers the component types of the game cycle, its screens and its level modes under fixed
 * names, and binds chosen members as named fields. It also installs one run reset hook that clears
 * the static state of several classes. Registration happens when the function is called, while the
 * resets wait until a run is reset.
 */
#include "game/core/CycleTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/characters/Character.h"
#include "game/characters/EnemiesTruck.h"
#include "game/characters/RamEnemy.h"
#include "game/core/APIManager.h"
#include "game/core/FadeEffectConfig.h"
#include "game/core/FadeEffectSceneLoad.h"
#include "game/core/GameController.h"
#include "game/core/GameStartLoadingOverlay.h"
#include "game/core/HideOnLevelRepeat.h"
#include "game/core/LevelTF.h"
#include "game/core/LoadingSceneController.h"
#include "game/core/PermanentSceneController.h"
#include "game/core/UIManager.h"
#include "game/level/ActionZone.h"
#include "game/level/ChasingMode.h"
#include "game/level/ChasingModeEnemiesController.h"
#include "game/level/Dynamite.h"
#include "game/level/FinalMode.h"
#include "game/ui/ActivePowerUpUI.h"
#include "game/ui/AnimalLevelsProgressBar.h"
#include "game/ui/BeesModeUI.h"
#include "game/ui/FailScreen.h"
#include "game/ui/ForcedBeesModePopup.h"
#include "game/ui/LevelCompleteScreen2.h"
#include "game/ui/LevelProgressPoint.h"
#include "game/ui/PowerUpBonusVFX.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/ReviveScreen.h"
#include "game/ui/SettingsPopup.h"
#include "game/ui/StartScreen.h"
#include "game/ui/WinScreen.h"

namespace game {

void registerCycleTypes() {
    using wc::TypeRegistry;
    // The registered name is a plain string, apart from the C++ class name. Renaming the class
    // does not change it, so anything that looks the type up by name depends on this text staying
    // as it is.
    TypeRegistry::add<GameController>("GameController");
    // Each field call pairs a string key with a member pointer. The compiler checks that the
    // member exists, but not that the key matches it.
    TypeRegistry::add<LoadingSceneController>("LoadingSceneController")
        .field("loadSceneAsync", &LoadingSceneController::loadSceneAsync)
        .field("progressFill", &LoadingSceneController::progressFill)
        .field("initProgressFillWidth", &LoadingSceneController::initProgressFillWidth);
    TypeRegistry::add<PermanentSceneController>("PermanentSceneController");
    TypeRegistry::add<GameStartLoadingOverlay>("GameStartLoadingOverlay")
        .field("leftFramesToRem", &GameStartLoadingOverlay::leftFramesToRem);
    TypeRegistry::add<FadeEffectConfig>("FadeEffectConfig")
        .field("objectToHideOnSceneLoad", &FadeEffectConfig::objectToHideOnSceneLoad);
    TypeRegistry::add<LevelTF>("LevelTF").field("prefix", &LevelTF::prefix);
    // Registered without fields because it has nothing to configure: it decides from GameSettings
    // in onStart.
    TypeRegistry::add<HideOnLevelRepeat>("HideOnLevelRepeat");
    // Its restart button is no field here, since UIManager::onStart finds it by the child name
    // "IngameRestartBtn".
    TypeRegistry::add<UIManager>("UIManager");

    TypeRegistry::add<StartScreen>("StartScreen");
    TypeRegistry::add<FailScreen>("FailScreen");
    TypeRegistry::add<WinScreen>("WinScreen");
    TypeRegistry::add<ForcedBeesModePopup>("ForcedBeesModePopup");
    // The keys repeat the spelling of their members, consestSettingBtn included. Renaming a member
    // therefore need not touch its key, and changing a key affects whatever refers to the field by
    // that name.
    TypeRegistry::add<SettingsPopup>("SettingsPopup")
        .field("privacyAndPolicyBtn", &SettingsPopup::privacyAndPolicyBtn)
        .field("consestSettingBtn", &SettingsPopup::consestSettingBtn)
        .field("closeBtn", &SettingsPopup::closeBtn)
        .field("vibrateBtn", &SettingsPopup::vibrateBtn)
        .field("soundBtn", &SettingsPopup::soundBtn)
        .field("ambienceBtn", &SettingsPopup::ambienceBtn)
        .field("soundsToggleBtn", &SettingsPopup::soundsToggleBtn)
        .field("ambienceToggleBtn", &SettingsPopup::ambienceToggleBtn)
        .field("hapticToggleBtn", &SettingsPopup::hapticToggleBtn);
    TypeRegistry::add<LevelCompleteScreen2>("LevelCompleteScreen2");
    TypeRegistry::add<ReviveScreen>("ReviveScreen")
        .field("reviveTimeout", &ReviveScreen::reviveTimeout)
        .field("delayNoThanksBtnApear", &ReviveScreen::delayNoThanksBtnApear)
        .field("progressBarObject", &ReviveScreen::progressBarObject);
    TypeRegistry::add<RateUsWindow>("RateUsWindow")
        .field("firstTimeShowLevel", &RateUsWindow::firstTimeShowLevel)
        .field("showDelay", &RateUsWindow::showDelay);
    TypeRegistry::add<ActivePowerUpUI>("ActivePowerUpUI");
    TypeRegistry::add<BeesModeUI>("BeesModeUI");
    TypeRegistry::add<PowerUpBonusVFX>("PowerUpBonusVFX");
    TypeRegistry::add<AnimalLevelsProgressBar>("AnimalLevelsProgressBar")
        .field("segmentSize", &AnimalLevelsProgressBar::segmentSize);
    TypeRegistry::add<LevelProgressPoint>("LevelProgressPoint");

    // Only isGood is bound here. For a Hostage a value set through it does not last, because
    // Hostage::onStart sets isGood to true.
    TypeRegistry::add<Character>("Character").field("isGood", &Character::isGood);
    // The class has no members of its own, so its registered name is all there is to bind.
    TypeRegistry::add<EnemiesTruck>("EnemiesTruck");
    // The list of rams has no entry in the reset hook below; it shrinks only as each ram's
    // onDestroy runs.
    TypeRegistry::add<RamEnemy>("RamEnemy");
    TypeRegistry::add<ActionZone>("ActionZone");
    // States the inheritance to the registry, which gets the two classes as separate entries.
    // ActionZone is added just before, so the link names a type that is already registered.
    TypeRegistry::add<FinalMode>("FinalMode").base<ActionZone>();
    TypeRegistry::add<ChasingMode>("ChasingMode").field("enemiesController", &ChasingMode::enemiesController);
    TypeRegistry::add<ChasingModeEnemiesController>("ChasingModeEnemiesController");

    // The lambda captures nothing and calls only static functions, so it does not depend on any
    // object surviving until the reset. A class here that gains static state needs its own line,
    // or that state carries over into the next run.
    wc::Engine::onRunReset("game.cycle", [] {
        GameController::resetStatics();
        PermanentSceneController::resetStatics();
        GameStartLoadingOverlay::resetStatics();
        // FadeEffectSceneLoad is reset here although this function does not register it as a type;
        // the same holds for Dynamite below.
        FadeEffectSceneLoad::resetStatics();
        // APIManager is registered in registerServicesTypes but reset here. This clears the
        // instance, so the next one created becomes the service instead of destroying itself as a
        // duplicate.
        APIManager::resetStatics();
        LevelCompleteScreen2::resetStatics();
        RateUsWindow::resetStatics();
        Dynamite::resetStatics();
    });
}

}  // namespace game
