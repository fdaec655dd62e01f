#include "game/util/HelperTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/CameraFrustumHelperManager.h"
#include "game/util/CollisionCallbackHelper.h"
#include "game/util/TriggerCallbackHelper.h"
#include "game/util/VFXManager.h"
#include "game/util/VFXManagerPSHandler.h"

namespace game {

void registerHelperTypes() {
    using wc::TypeRegistry;
    // Relays are attached at run time; their listener lists are not saved.
    TypeRegistry::add<CollisionCallbackHelper>("CollisionCallbackHelper");
    TypeRegistry::add<TriggerCallbackHelper>("TriggerCallbackHelper");
    TypeRegistry::add<CameraFrustumHelperManager>("CameraFrustumHelperManager");
    CameraFrustumHelperManager::installStartupHook();
    TypeRegistry::add<VFXManager>("VFXManager");
    // The end callback and the owning effect are set on each copy when it is spawned.
    TypeRegistry::add<VFXManagerPSHandler>("VFXManagerPSHandler")
        .field("mainObj", &VFXManagerPSHandler::mainObj)
        .field("ps", &VFXManagerPSHandler::ps)
        .field("usePool", &VFXManagerPSHandler::usePool);
}

}  // namespace game
