/*
 * Collects the prize pictures by name and places one of them over a chest slot. The pictures are
 * gathered by whichever call comes first and all start hidden. A placement then chooses a name,
 * shows the matching picture, moves this object to the slot and hands itself to that slot.
 */
#include "game/economy/BonusWindowPrize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/economy/BonusWindowController.h"
#include "game/economy/Shop.h"
#include "game/economy/SlotController.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/TextTools.h"

namespace game {

// Other objects may ask for pictures before onStart has run, so the public lookups and initInSlot
// call this first. The flag keeps a later onStart from hiding a picture that a placement has
// already shown.
void BonusWindowPrize::registerPictures() {
    if (registered_) return;
    registered_ = true;
    wc::GameObject* group = nullptr;
    for (int i = 0; i < gameObject()->childCount(); ++i)
        if (TextTools::startsWith(gameObject()->child(i)->name(), "PrizesItems")) group = gameObject()->child(i);
    for (int i = 0; group && i < group->childCount(); ++i) {
        wc::GameObject* pic = group->child(i);
        prizesItemsNames_.push_back(pic->name());
        prizesObjects_[pic->name()] = pic;
        pic->setActive(false);
    }
    gameObject()->setActive(false);
}

const std::vector<std::string>& BonusWindowPrize::prizesItemsNames() {
    registerPictures();
    return prizesItemsNames_;
}

bool BonusWindowPrize::hasPicture(const std::string& name) {
    registerPictures();
    return prizesObjects_.count(name) > 0;
}

void BonusWindowPrize::initInSlot(SlotController* slot, const std::string& forceItemName) {
    registerPictures();
    if (!slot || slot_) return;
    Shop* shop = Shop::current();
    // Without a shop only the money prize can be given.
    if (shop && shop->getAllSellableLockedItems().empty()) return;
    slot_ = slot;
    // A forced name counts only while a shop exists; an empty name or a missing shop gives the
    // money prize.
    itemName_ = shop && !forceItemName.empty() ? forceItemName : kMoneyPrize;
    auto it = prizesObjects_.find(itemName_);
    if (it == prizesObjects_.end() || !it->second) return;
    if (itemName_ == kMoneyPrize) {
        const BonusWindowController* w = BonusWindowController::current();
        if (wc::Text* tf = GameObjectHelper::getChildComponentByName<wc::Text>(it->second.get(), "DiamondsTF"))
            tf->setText(std::to_string(w ? w->diamandsTopPrizeNumDiamonds : 300));
    }
    it->second->setActive(true);
    // Takes x and y from the slot but keeps its own z, so the prize stays at its depth.
    const wc::Vec3 at = slot->transform()->position();
    const wc::Vec3 own = transform()->position();
    transform()->setPosition(wc::Vec3(at.x, at.y, own.z));
    slot->addPrize(this);
}

}  // namespace game
