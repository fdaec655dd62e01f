/*
 * Runs one tab of the shop: a tap selects it and asks the Shop to slide its store in. onCreate()
 * finds the two looks and makes sure that a button and a canvas group exist, which onEnable() then
 * uses to set whether the tab can be tapped. Selecting a tab here does not deselect another one.
 */
#include "game/economy/StoreSelectBtn.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/Shop.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void StoreSelectBtn::onCreate() {
    normalState_.reset(GameObjectHelper::getChildByNamePrefix(gameObject(), "Normal"));
    selectedState_.reset(GameObjectHelper::getChildByNamePrefix(gameObject(), "Selected"));
    if (!cg) {
        wc::CanvasGroup* g = gameObject()->getComponent<wc::CanvasGroup>();
        cg.reset(g ? g : gameObject()->addComponent<wc::CanvasGroup>());
    }
    if (selectedState_) selectedState_->setActive(false);
    wc::Button* b = gameObject()->getComponent<wc::Button>();
    button_.reset(b ? b : gameObject()->addComponent<wc::Button>());
    wc::Ref<StoreSelectBtn> self(this);
    button_->onClick().addListener([self] {
        if (self) self->onClick();
    });
}

void StoreSelectBtn::onEnable() {
    Store* s = store.get();
    std::vector<Slot*> cells = s ? s->slots() : std::vector<Slot*>{};
    // Without a store or cells there is no animal type to ask about and the tab stays as it is;
    // otherwise the first cell speaks for the whole store.
    if (cells.empty()) return;
    const bool usable = GameSettings::IsAnimalTypeActive(cells.front()->animalType);
    if (button_) button_->setInteractable(usable);
    if (cg) cg->setAlpha(usable ? 1.f : 0.5f);
}

void StoreSelectBtn::showLooks() {
    if (normalState_) normalState_->setActive(!selected_);
    if (selectedState_) selectedState_->setActive(selected_);
}

void StoreSelectBtn::select() {
    if (selected_) return;
    selected_ = true;
    showLooks();
}

void StoreSelectBtn::deselect() {
    if (!selected_) return;
    selected_ = false;
    showLooks();
}

void StoreSelectBtn::onClick() {
    Shop* shop = Shop::current();
    if (selected_ || !shop) return;
    // Checked before select(), so a tap refused during a slide leaves the looks unchanged.
    if (Store* active = shop->activeStore(); active && active->isSwitchStoreAnim()) return;
    select();
    shop->setActiveStore(store.get(), true);
}

}  // namespace game
