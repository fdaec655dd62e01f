#include "game/economy/EconomyTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/economy/BonusWindowController.h"
#include "game/economy/BonusWindowKey.h"
#include "game/economy/BonusWindowPrize.h"
#include "game/economy/SlotController.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopTutorial.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"

namespace game {

void registerEconomyTypes() {
    wc::TypeRegistry::add<Shop>("Shop")
        .field("defaultUnlockedItems", &Shop::defaultUnlockedItems)
        .field("hideOnInit", &Shop::hideOnInit)
        .field("itemsLockSavePath", &Shop::itemsLockSavePath)
        .field("itemsSelectedSavePath", &Shop::itemsSelectedSavePath);
    wc::TypeRegistry::add<Store>("Store")
        .field("unlockByMoneyPrice", &Store::unlockByMoneyPrice)
        .field("unlockByMoneyPriceAdd", &Store::unlockByMoneyPriceAdd)
        .field("storeGroup", &Store::storeGroup)
        .field("unsellable", &Store::unsellable)
        .field("hasUnlockRandomMoney", &Store::hasUnlockRandomMoney);
    wc::TypeRegistry::add<Slot>("Slot")
        .field("itemName", &Slot::itemName)
        .field("animalType", &Slot::animalType)
        .field("lockedOnInit", &Slot::lockedOnInit)
        .field("numRewardsToOpen", &Slot::numRewardsToOpen)
        .field("lockLevel", &Slot::lockLevel)
        .field("numRewardsHas", &Slot::numRewardsHas);
    wc::TypeRegistry::add<ShopTutorial>("ShopTutorial")
        .field("activateLevel", &ShopTutorial::activateLevel)
        .field("shopAnimalType", &ShopTutorial::shopAnimalType)
        .field("subStoreIdx", &ShopTutorial::subStoreIdx);
    wc::TypeRegistry::add<BonusWindowController>("BonusWindowController")
        .field("activateManual", &BonusWindowController::activateManual)
        .field("numSlotsToOpen", &BonusWindowController::numSlotsToOpen)
        .field("diamandsValues", &BonusWindowController::diamandsValues)
        .field("diamandsTopPrizeNumDiamonds", &BonusWindowController::diamandsTopPrizeNumDiamonds)
        .field("closeBtnShowDelay", &BonusWindowController::closeBtnShowDelay);
    wc::TypeRegistry::add<SlotController>("SlotController");
    wc::TypeRegistry::add<BonusWindowPrize>("BonusWindowPrize");
    wc::TypeRegistry::add<BonusWindowKey>("BonusWindowKey");
    wc::Engine::onRunReset("Shop", [] { Shop::resetStatics(); });
    wc::Engine::onRunReset("ShopTutorial", [] { ShopTutorial::resetStatics(); });
    wc::Engine::onRunReset("BonusWindowController", [] {
        BonusWindowController::resetStatics();
        BonusWindowKey::resetStatics();
    });
}

}  // namespace game
