#include "game/player/PlayerTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/AnimalButton.h"
#include "game/player/BeesGun.h"
#include "game/player/BeesGunAnimalButton.h"
#include "game/player/Player.h"
#include "game/player/PlayerKillerBase.h"
#include "game/player/StingObject.h"

namespace game {

void registerPlayerTypes() {
    wc::TypeRegistry::add<Player>("Player");
    wc::TypeRegistry::add<Player>("Player").field("moveSpeed", &Player::moveSpeed).field("jumpSpeed", &Player::jumpSpeed);
    wc::TypeRegistry::add<PlayerKillerBase>("PlayerKillerBase").field("isAutoCheckKill", &PlayerKillerBase::isAutoCheckKill);
    wc::TypeRegistry::add<AnimalButton>("AnimalButton")
        .field("selectedOnInit", &AnimalButton::selectedOnInit)
        .field("animalType", &AnimalButton::animalType)
        .field("chargeTime", &AnimalButton::chargeTime)
        .field("maxItems", &AnimalButton::maxItems)
        .field("isChargedAtInit", &AnimalButton::isChargedAtInit);
    wc::TypeRegistry::add<BeesGunAnimalButton>("BeesGunAnimalButton").base<AnimalButton>();
    wc::TypeRegistry::add<BeesGun>("BeesGun");
    wc::TypeRegistry::add<StingObject>("StingObject").field("numPhases", &StingObject::numPhases);
    wc::Engine::onRunReset("Player", [] { Player::resetStatics(); });
    wc::Engine::onRunReset("AnimalButton", [] { AnimalButton::resetStatics(); });
}

}  // namespace game
