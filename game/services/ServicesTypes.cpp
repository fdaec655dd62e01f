/*
 * Registers the service components under the names and fields by which they are known to the type
 * registry, then installs the audio start-up hook and the run reset.
 */
#include "game/services/ServicesTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/APIManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GDPRPopUp.h"
#include "game/services/TrackvaneManual.h"
#include "game/services/VibrationController.h"
#include "game/services/WinVFXSoundHandler.h"

namespace game {

void registerServicesTypes() {
    using wc::TypeRegistry;
    // The texts are the registered names, separate from the C++ identifiers; renaming a member
    // does not change them, and content that refers to them depends on their spelling.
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
    AudioManager::installStartupHook();
    // The audio manager is not in this list because its start-up hook is given its own reset.
    wc::Engine::onRunReset("game.services", [] {
        TrackvaneManual::resetStatics();
        VibrationController::resetStatics();
    });
}

}  // namespace game
