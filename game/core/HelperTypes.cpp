#include "game/core/HelperTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/CameraFrustumHelperManager.h"
#include "game/core/CollisionCallbackHelper.h"
#include "game/core/TriggerCallbackHelper.h"

namespace game {

void registerHelperTypes() {
    using wc::TypeRegistry;
    // Relays are attached at run time; their listener lists are not saved.
    TypeRegistry::add<CollisionCallbackHelper>("CollisionCallbackHelper");
    TypeRegistry::add<TriggerCallbackHelper>("TriggerCallbackHelper");
    TypeRegistry::add<CameraFrustumHelperManager>("CameraFrustumHelperManager");
    CameraFrustumHelperManager::installStartupHook();
}

}  // namespace game
