/*
 * Registers the player and animal button components with the type registry, pairing each type name
 * and field name with the C++ class and member behind it. The same function then hands the engine
 * callbacks that put the static state of these classes back when a run is reset. The callbacks
 * capture nothing and call static methods, so they don't depend on an instance being alive.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/AnimalButton.h"
#include "game/player/AnimalButtonsCont.h"
#include "game/player/AnimalIconReplacer.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/player/AnimalsTrigger.h"
#include "game/player/BeesGun.h"
#include "game/player/BeesGunAnimalButton.h"
#include "game/player/CalledAnimal.h"
#include "game/player/GorillaSpawnHelperTrigger.h"
#include "game/player/IgnoreGorillaSpawn.h"
#include "game/player/Player.h"
#include "game/player/PlayerKillerBase.h"
#include "game/player/StingObject.h"

namespace game {

// The names are plain strings, separate from the C++ identifiers: renaming a member leaves its
// registered name as it was until the string is changed too.
void registerPlayerTypes() {
    wc::TypeRegistry::add<Player>("Player")
        .field("loseEnemyDist", &Player::loseEnemyDist)
        .field("moveSpeed", &Player::moveSpeed)
        .field("jumpSpeed", &Player::jumpSpeed)
        .field("gorillaRandRotYRange", &Player::gorillaRandRotYRange)
        .field("dynamiteInHandObj", &Player::dynamiteInHandObj)
        .field("throwPosObj", &Player::throwPosObj);
    // `destroied` is left out because it is run-time state, set by onDestroy.
    wc::TypeRegistry::add<PlayerKillerBase>("PlayerKillerBase").field("isAutoCheckKill", &PlayerKillerBase::isAutoCheckKill);
    wc::TypeRegistry::add<AnimalButton>("AnimalButton")
        .field("selectedOnInit", &AnimalButton::selectedOnInit)
        .field("animalType", &AnimalButton::animalType)
        .field("chargeTime", &AnimalButton::chargeTime)
        .field("maxItems", &AnimalButton::maxItems)
        .field("isChargedAtInit", &AnimalButton::isChargedAtInit);
    // Names AnimalButton as its base and lists no fields of its own here; the base is registered
    // just above.
    wc::TypeRegistry::add<BeesGunAnimalButton>("BeesGunAnimalButton").base<AnimalButton>();
    wc::TypeRegistry::add<AnimalButtonsCont>("AnimalButtonsCont").field("glidexAnimsID", &AnimalButtonsCont::glidexAnimsID);
    wc::TypeRegistry::add<AnimalIconReplacer>("AnimalIconReplacer").field("animalType", &AnimalIconReplacer::animalType);
    wc::TypeRegistry::add<CalledAnimal>("CalledAnimal")
        .field("animalType", &CalledAnimal::animalType)
        .field("offsetFromPlayer", &CalledAnimal::offsetFromPlayer)
        .field("checkWillHitRadius", &CalledAnimal::checkWillHitRadius)
        .field("lifeTime", &CalledAnimal::lifeTime);
    wc::TypeRegistry::add<AnimalsTrigger>("AnimalsTrigger")
        .field("removeThisOnActivate", &AnimalsTrigger::removeThisOnActivate)
        .field("activateObjects", &AnimalsTrigger::activateObjects)
        .field("bodiesToSetDynamic", &AnimalsTrigger::bodiesToSetDynamic);
    wc::TypeRegistry::add<GorillaSpawnHelperTrigger>("GorillaSpawnHelperTrigger")
        .field("spawnPointObject", &GorillaSpawnHelperTrigger::spawnPointObject);
    // Registered with no fields, by name only.
    wc::TypeRegistry::add<IgnoreGorillaSpawn>("IgnoreGorillaSpawn");
    wc::TypeRegistry::add<BeesGun>("BeesGun")
        .field("beePrefab", &BeesGun::beePrefab)
        .field("beeDamage", &BeesGun::beeDamage)
        .field("beeDamageHead", &BeesGun::beeDamageHead)
        .field("shootCooldown", &BeesGun::shootCooldown)
        .field("beesPowerUpMat", &BeesGun::beesPowerUpMat)
        .field("powerUpDamageMul", &BeesGun::powerUpDamageMul)
        .field("powerUpScaleMul", &BeesGun::powerUpScaleMul)
        .field("powerUpStingsMul", &BeesGun::powerUpStingsMul)
        .field("handsAimAngleX", &BeesGun::handsAimAngleX);
    // `phase` and `initSc` are not registered: the mark counts the first itself and records the
    // second from its transform in onCreate.
    wc::TypeRegistry::add<StingObject>("StingObject").field("numPhases", &StingObject::numPhases);
    wc::Engine::onRunReset("Player", [] { Player::resetStatics(); });
    // One callback covers two classes, so the statics of the buttons and of their container are
    // reset together, buttons first.
    wc::Engine::onRunReset("AnimalButton", [] {
        AnimalButton::resetStatics();
        AnimalButtonsCont::resetStatics();
    });
    wc::Engine::onRunReset("AnimalsEventsManager", [] { AnimalsEventsManager::resetStatics(); });
}

}  // namespace game
