/*
 * Tells the type registry about the economy components and the fields that can be set on them by
 * name, and hooks the clearing of their static state into the engine's run reset. The quoted names
 * are separate from the C++ identifiers, so renaming a member does not change the name it is
 * registered under. Values worked out at run time are left unregistered.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/economy/BonusWindowController.h"
#include "game/economy/BonusWindowKey.h"
#include "game/economy/BonusWindowPrize.h"
#include "game/economy/SlotController.h"
#include "game/economy/MoneyUI.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopItemRenderer.h"
#include "game/economy/ShopTutorial.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"
#include "game/economy/StoreSelectBtn.h"
#include "game/economy/SubstoreIndicator.h"
#include "game/economy/SubstoresIndicator.h"

namespace game {

void registerEconomyTypes() {
    // The two save path fields are the preference keys that Shop reads and writes, so a changed
    // value makes it look at a different save.
    wc::TypeRegistry::add<Shop>("Shop")
        .field("defaultUnlockedItems", &Shop::defaultUnlockedItems)
        .field("hideOnInit", &Shop::hideOnInit)
        .field("itemsLockSavePath", &Shop::itemsLockSavePath)
        .field("itemsSelectedSavePath", &Shop::itemsSelectedSavePath)
        .field("setLastUsedStoreOnOpen", &Shop::setLastUsedStoreOnOpen)
        .field("unlockPrices", &Shop::unlockPrices)
        .field("numAddRewardAdMoney", &Shop::numAddRewardAdMoney);
    // A storeGroup other than -1 makes stores with the same number share one selection per animal
    // type. The flags unsellable and hasUnlockRandomMoney also decide whether a store can raise
    // the shop indicator.
    wc::TypeRegistry::add<Store>("Store")
        .field("unlockByMoneyPrice", &Store::unlockByMoneyPrice)
        .field("unlockByMoneyPriceAdd", &Store::unlockByMoneyPriceAdd)
        .field("storeGroup", &Store::storeGroup)
        .field("unsellable", &Store::unsellable)
        .field("hasUnlockRandomMoney", &Store::hasUnlockRandomMoney)
        .field("hasUnlockRandomByReward", &Store::hasUnlockRandomByReward)
        .field("hasMoneyByReward", &Store::hasMoneyByReward)
        .field("numMoneyPerReward", &Store::numMoneyPerReward)
        .field("subSoresOffsetX", &Store::subSoresOffsetX);
    wc::TypeRegistry::add<StoreSelectBtn>("StoreSelectBtn").field("store", &StoreSelectBtn::store).field("cg", &StoreSelectBtn::cg);
    wc::TypeRegistry::add<SubstoresIndicator>("SubstoresIndicator").field("indicatorsOffset", &SubstoresIndicator::indicatorsOffset);
    wc::TypeRegistry::add<SubstoreIndicator>("SubstoreIndicator");
    wc::TypeRegistry::add<MoneyUI>("MoneyUI");
    wc::TypeRegistry::add<ShopItemRenderer>("ShopItemRenderer")
        .field("renderLayer", &ShopItemRenderer::renderLayer)
        .field("previewImage", &ShopItemRenderer::previewImage)
        .field("textureSize", &ShopItemRenderer::textureSize)
        .field("turnSpeed", &ShopItemRenderer::turnSpeed);
    // Unlocks and selections are saved by itemName, so changing that value on a cell detaches it
    // from existing saves. A lockLevel above 0 enters the cell in the shop's table of level
    // rewards.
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
    // The value diamandsTopPrizeNumDiamonds is also the number BonusWindowPrize writes on the
    // money picture.
    wc::TypeRegistry::add<BonusWindowController>("BonusWindowController")
        .field("activateManual", &BonusWindowController::activateManual)
        .field("numSlotsToOpen", &BonusWindowController::numSlotsToOpen)
        .field("diamandsValues", &BonusWindowController::diamandsValues)
        .field("diamandsTopPrizeNumDiamonds", &BonusWindowController::diamandsTopPrizeNumDiamonds)
        .field("closeBtnShowDelay", &BonusWindowController::closeBtnShowDelay);
    wc::TypeRegistry::add<SlotController>("SlotController");
    wc::TypeRegistry::add<BonusWindowPrize>("BonusWindowPrize");
    // The inherited saveName and flysSpeedToUI are public, but the pickup computes both itself, so
    // neither is registered.
    wc::TypeRegistry::add<BonusWindowKey>("BonusWindowKey");
    // One hook clears three types. Resetting Shop also sets its first-run flag again, so the next
    // shop created checks once more whether the saves are to be cleared.
    wc::Engine::onRunReset("Shop", [] {
        Shop::resetStatics();
        SubstoresIndicator::resetStatics();
        ShopItemRenderer::resetStatics();
    });
    wc::Engine::onRunReset("ShopTutorial", [] { ShopTutorial::resetStatics(); });
    // Drops the current window and the list of live keys, so that references from one run do not
    // reach the next.
    wc::Engine::onRunReset("BonusWindowController", [] {
        BonusWindowController::resetStatics();
        BonusWindowKey::resetStatics();
    });
}

}  // namespace game
