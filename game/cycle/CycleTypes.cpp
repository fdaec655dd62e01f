/*
 * Makes the level cycle's components known to the type registry by name, with member pointers for
 * the fields listed, and installs one run-reset hook for the static state behind them.
 * FadeEffectSceneLoad and APIManager take part only in the reset.
 */
#include "game/cycle/CycleTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/services/APIManager.h"
#include "game/cycle/FadeEffectConfig.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/cycle/GameController.h"
#include "game/cycle/GameStartLoadingOverlay.h"
#include "game/cycle/HideOnLevelRepeat.h"
#include "game/cycle/LevelTF.h"
#include "game/cycle/LoadingSceneController.h"
#include "game/cycle/PermanentSceneController.h"

namespace game {

void registerCycleTypes() {
    using wc::TypeRegistry;
    TypeRegistry::add<GameController>("GameController");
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
    TypeRegistry::add<HideOnLevelRepeat>("HideOnLevelRepeat");

    // The lambda runs at a run reset, not during registration. These statics outlive scene
    // reloads, so without the reset a second run in the same process could begin with GameStarted
    // still true, or with a fade still marked as running, which would make
    // FadeEffectSceneLoad::Fade refuse its next request.
    wc::Engine::onRunReset("game.cycle", [] {
        GameController::resetStatics();
        PermanentSceneController::resetStatics();
        GameStartLoadingOverlay::resetStatics();
        FadeEffectSceneLoad::resetStatics();
        APIManager::resetStatics();
    });
}

}  // namespace game
