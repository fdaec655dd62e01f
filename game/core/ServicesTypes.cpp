/*
 * Registers the service components and a few interface helpers by name, with the members that can
 * be set as named fields. It also installs the audio startup hook and a run reset hook, so calling
 * it does more than fill the type registry.
 */
#include "game/core/ServicesTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/APIManager.h"
#include "game/core/AttractAnimation.h"
#include "game/core/AudioManager.h"
#include "game/core/ButtonStated.h"
#include "game/core/GDPRPopUp.h"
#include "game/core/MobileTopOffsetUI.h"
#include "game/core/TrackvaneManual.h"
#include "game/core/VibrationController.h"
#include "game/core/WinVFXSoundHandler.h"

namespace game {

void registerServicesTypes() {
    using wc::TypeRegistry;
    // Only the type is handled here; the static state of APIManager is cleared by the "game.cycle"
    // reset hook, so resetting it below as well would be redundant.
    TypeRegistry::add<APIManager>("APIManager")
        .field("USE_MEDIATION_DEBUGGER", &APIManager::USE_MEDIATION_DEBUGGER)
        .field("SDKKey", &APIManager::SDKKey)
        .field("rewardedAdUnitIdAndroid", &APIManager::rewardedAdUnitIdAndroid);
    TypeRegistry::add<TrackvaneManual>("TrackvaneManual")
        .field("devKey", &TrackvaneManual::devKey)
        .field("appID", &TrackvaneManual::appID)
        .field("isDebug", &TrackvaneManual::isDebug)
        .field("getConversionData", &TrackvaneManual::getConversionData);
    TypeRegistry::add<GDPRPopUp>("GDPRPopUp").field("policyURL", &GDPRPopUp::policyURL);
    TypeRegistry::add<AudioManager>("AudioManager");
    TypeRegistry::add<VibrationController>("VibrationController");
    TypeRegistry::add<WinVFXSoundHandler>("WinVFXSoundHandler");
    // The three states are bound separately, so each can be given its own value.
    TypeRegistry::add<ButtonStated>("ButtonStated")
        .field("normalState", &ButtonStated::normalState)
        .field("pressedState", &ButtonStated::pressedState)
        .field("disabledState", &ButtonStated::disabledState);
    // Keys follow the members' spelling, as in startAutomaticaly, and a key that differs from it
    // would still compile.
    TypeRegistry::add<AttractAnimation>("AttractAnimation")
        .field("startAutomaticaly", &AttractAnimation::startAutomaticaly)
        .field("resetOnClick", &AttractAnimation::resetOnClick)
        .field("startDelay", &AttractAnimation::startDelay)
        .field("numRepeatsInCycle", &AttractAnimation::numRepeatsInCycle)
        .field("numCycles", &AttractAnimation::numCycles)
        .field("repeatsTimeInterval", &AttractAnimation::repeatsTimeInterval)
        .field("animScaleFactor", &AttractAnimation::animScaleFactor)
        .field("animSpeedCoef", &AttractAnimation::animSpeedCoef);
    TypeRegistry::add<MobileTopOffsetUI>("MobileTopOffsetUI")
        .field("offsetObjectChildsNames", &MobileTopOffsetUI::offsetObjectChildsNames)
        .field("addonOffsetObjects", &MobileTopOffsetUI::addonOffsetObjects)
        .field("minScreenAspectRatio", &MobileTopOffsetUI::minScreenAspectRatio);
    // Called directly during registration, not from the reset hook, so a run reset does not repeat
    // this call.
    AudioManager::installStartupHook();
    // This hook has its own name, apart from "game.cycle", and covers only the two classes listed.
    // Static state added to another service needs a line here or in the other hook.
    wc::Engine::onRunReset("game.services", [] {
        TrackvaneManual::resetStatics();
        VibrationController::resetStatics();
    });
}

}  // namespace game
