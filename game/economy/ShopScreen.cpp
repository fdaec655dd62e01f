// The shop's screen: opening and closing, the stores on show and their pages, the tabs,
// the remembered store, and the preview and voice of the skin on show.
#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/save/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/cycle/GameController.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopItemRenderer.h"
#include "game/economy/Slot.h"
#include "game/economy/Store.h"
#include "game/economy/StoreSelectBtn.h"
#include "game/player/AnimalButton.h"
#include "game/player/AnimalButtonsCont.h"
#include "game/services/VibrationController.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/TextTools.h"

namespace game {

namespace {
// The whole text as a number; anything else counts as 0.
int parseOrZero(const std::string& s) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // "12" gives 12, while "12a" stops at the letter and gives 0. Negative numbers pass, so the
    // caller checks the range.
    return s.empty() || *end ? 0 : int(v);
}

// A store's animal type is that of its first cell; a null store or one without cells gives None,
// which callers can compare without a check of their own.
AnimalType typeOf(const Store* s) {
    std::vector<Slot*> cells = s ? s->slots() : std::vector<Slot*>{};
    return cells.empty() ? AnimalType::None : cells.front()->animalType;
}
}  // namespace

void Shop::Open(bool animate) {
    if (current_) current_->open(animate);
}

void Shop::Close(bool animate) {
    if (current_) current_->close(animate);
}

void Shop::ForceLastOpenedStoreByAnimalType(AnimalType t, int subStoreIdx) {
    // The request waits in statics, so it can be made before a shop exists; the next openLastStore
    // uses it up.
    forcedNextOpenStoreAnimalType_ = t;
    forcedNextOpenSubStoreIdx_ = subStoreIdx;
}

void Shop::createScreenParts() {
    wc::CanvasGroup* g = gameObject()->getComponent<wc::CanvasGroup>();
    canvasGroup_.reset(g ? g : gameObject()->addComponent<wc::CanvasGroup>());
    wc::GameObject* main = GameObjectHelper::getChildByName(gameObject(), "MainCont");
    panel_.reset(main ? GameObjectHelper::getChildByName(main, "UI") : nullptr);
    wc::Ref<Shop> self(this);
    auto hookPage = [&](const char* name, wc::Ref<wc::Button>& out, bool next) {
        wc::GameObject* go = panel_ ? GameObjectHelper::getChildByName(panel_.get(), name) : nullptr;
        out.reset(go ? go->getComponent<wc::Button>() : nullptr);
        // The active store is looked up at the click, not when the listener is added, so one pair
        // of buttons serves whichever store is on show.
        if (wc::Button* b = out.get()) b->onClick().addListener([self, next] {
            Store* s = self ? self->activeStore() : nullptr;
            if (!s) return;
            if (next) s->switchNextSubStore(true);
            else s->switchPrevSubStore(true);
            self->updateSubstoresBtns();
        });
    };
    hookPage("SubstorePrevBtn", prevSubstoreBtn_, false);
    hookPage("SubstoreNextBtn", nextSubstoreBtn_, true);
    // The layout's close control.
    if (wc::GameObject* go = panel_ ? GameObjectHelper::getChildByName(panel_.get(), "CloseBtn") : nullptr)
        if (wc::Button* b = go->getComponent<wc::Button>()) b->onClick().addListener([self] {
            if (self) self->close(true);
        });
    // The roll's tap blocker: last under the canvas, so it lies over the whole shop.
    wc::Canvas* canvas = gameObject()->getComponentInParent<wc::Canvas>();
    wc::GameObject* blocker = wc::GameObject::create("Clicks_Blocker", gameObject()->scene());
    blocker->setParent(canvas ? canvas->gameObject() : gameObject(), false);
    wc::RectTransform* rt = blocker->addComponent<wc::RectTransform>();
    rt->setAnchors({0, 0}, {1, 1});
    rt->setSizeDelta({10, 10});
    rt->setAnchoredPosition({0, 0});
    wc::Image* img = blocker->addComponent<wc::Image>();
    // Fully transparent, yet still a raycast target, so it takes taps without being seen.
    img->setColor({1, 1, 1, 0});
    img->setRaycastTarget(true);
    blocker->setActive(false);
    clicksBlockerObj_.reset(blocker);
}

void Shop::open(bool animate) {
    // isActive_ starts true, so an opening has an effect only once it has been set to false.
    if (isActive_ || isClosing_) return;
    isActive_ = true;
    // Lock states are refreshed before a store is shown and before the unlock buttons are worked
    // out from them.
    initStores();
    gameObject()->setActive(true);
    VibrationController::Light();
    if (clicksBlockerObj_) clicksBlockerObj_->setActive(false);
    // A cell still waiting for advertisements was selected only as a preview, so its mark is
    // removed. The reference is dropped in either case, and the preview falls back to the active
    // skin.
    if (Slot* last = lastSelectedSlot_.get(); last && last->lockedByAds()) last->deselect();
    lastSelectedSlot_.reset();
    openLastStore();
    updateUnlockBtns();
    const AnimalType type = typeOf(activeStore());
    AnimalDescription* d = GameSettings::GetActiveAnimalDescByType(type);
    // Recording the active skin as already heard lets the preview update further down find no
    // change and start no voice.
    prevSoundAnimalID_ = d ? d->animalID : "";
    for (AnimalButton* b : AnimalButton::allAnimalButtons())
        if (b->animalType == type) {
            AnimalButton::OnAnimalBtnSelected(b);
            break;
        }
    // This comes before the preview update because enabling the renderer clears its remembered ID;
    // the model is then built again even for the skin shown last.
    if (ShopItemRenderer* r = ShopItemRenderer::current()) r->gameObject()->setActive(true);
    updateShopItemRenderer();
    if (animate && canvasGroup_) {
        wc::CanvasGroup* g = canvasGroup_.get();
        wc::Tweens::kill(g);
        g->setAlpha(0.001f);
        // Taps stay off for the 0.3 s delay plus the 0.25 s fade, 0.55 s in all.
        g->setBlocksRaycasts(false);
        wc::Ref<wc::CanvasGroup> ref(g);
        wc::UITweens::fade(g, 1, 0.25f).setDelay(0.3f).setEase(wc::Ease::Linear).onComplete([ref] {
            if (ref) ref->setBlocksRaycasts(true);
        });
    }
    AnimalButtonsCont::MoveToShop(0.5f);
}

void Shop::close(bool animate) {
    if (closeBlocked_ || !isActive_) return;
    // The shop counts as closed at once, while isClosing_ holds until endClose. For the 0.3 s of
    // delay and fade, open is refused, so the pending endClose cannot hide a newly opened screen.
    isActive_ = false;
    isClosing_ = true;
    // A close within the first ten counted frames gives no vibration.
    if (VibrationController::ElapsedFramesFromStart() > 10) VibrationController::Light();
    AnimalButtonsCont::MoveToGame(0.5f);
    refreshLevelController();
    wc::CanvasGroup* g = canvasGroup_.get();
    // Without a fade the close is complete on return, with isClosing_ already false.
    if (!animate || !g) {
        endClose();
        return;
    }
    wc::Tweens::kill(g);
    g->setBlocksRaycasts(false);
    wc::Ref<Shop> self(this);
    wc::UITweens::fade(g, 0, 0.15f).setDelay(0.15f).setEase(wc::Ease::Linear).onComplete([self] {
        if (self) self->endClose();
    });
}

void Shop::endClose() {
    gameObject()->setActive(false);
    // The preview's camera draws only while the shop shows.
    if (ShopItemRenderer* r = ShopItemRenderer::current()) r->gameObject()->setActive(false);
    if (wc::CanvasGroup* g = canvasGroup_.get()) {
        // The closing fade left taps off and alpha at 0; both are restored here because an opening
        // without animation sets neither.
        g->setBlocksRaycasts(true);
        // The next opening without a fade shows the screen whole.
        g->setAlpha(1);
    }
    isClosing_ = false;
}

void Shop::onUpdate() {
    // Hidden in this frame's start (the shop starts closed): nothing was shown.
    if (!gameObject()->activeInHierarchy()) return;
    // The count stops at 100, so it cannot overflow however long the screen stays open.
    if (elapsedFramesFormAddWathAdClick_ < 100) ++elapsedFramesFormAddWathAdClick_;
    updateUnlockBtns();
    std::vector<Store*> all = stores();
    Store* active = activeStore();
    if (all.empty() || !active) return;
    int index = 0;
    while (index < int(all.size()) && all[size_t(index)] != active) ++index;
    // The third store on its second page gives "2_1", as both indexes start at 0. An active store
    // absent from the list gives the list's size, which openLastStore rejects as out of range.
    const std::string used = std::to_string(index) + "_" + std::to_string(active->curActiveSubStore());
    // This runs every frame, so preferences are written only when the store or page has changed.
    if (lastUsedStore_ && *lastUsedStore_ == used) return;
    lastUsedStore_ = used;
    wc::Prefs::setString("LastUsedStore", used);
    wc::Prefs::save();
}

void Shop::openLastStore() {
    std::vector<Store*> all = stores();
    if (forcedNextOpenStoreAnimalType_ != AnimalType::None) {
        for (Store* s : all)
            if (typeOf(s) == forcedNextOpenStoreAnimalType_) {
                setActiveStore(s, false);
                // The page is set after the store is active. The button updates that follow are
                // needed because setActiveStore refreshed them for the page shown before.
                if (forcedNextOpenSubStoreIdx_ != -1) s->setActiveSubstore(forcedNextOpenSubStoreIdx_);
                updateUnlockBtns();
                updateSubstoresBtns();
                break;
            }
        // The request is cleared even if no store matched, and the remembered store is not tried
        // in its place.
        forcedNextOpenStoreAnimalType_ = AnimalType::None;
        forcedNextOpenSubStoreIdx_ = -1;
        return;
    }
    if (!setLastUsedStoreOnOpen) return;
    // Preferences are read only while nothing is in memory; after that onUpdate keeps the static
    // value current.
    if (!lastUsedStore_ && wc::Prefs::hasKey("LastUsedStore")) lastUsedStore_ = wc::Prefs::getString("LastUsedStore");
    if (!lastUsedStore_) return;
    std::vector<std::string> parts = TextTools::split(*lastUsedStore_, '_');
    if (parts.size() != 2) return;
    const int store = parseOrZero(parts[0]);
    const int page = parseOrZero(parts[1]);
    // Text that is no number has become 0, so "x_1" opens the first store at page index 1. A store
    // index past the list, as after stores were removed, leaves the active store as it was.
    if (store < 0 || page < 0 || store >= int(all.size())) return;
    setActiveStore(all[size_t(store)], false);
    all[size_t(store)]->setActiveSubstore(page);
    updateUnlockBtns();
    updateSubstoresBtns();
}

// A null store changes neither the active store nor the preview; the tabs and buttons are still
// brought up to date.
void Shop::setActiveStore(Store* store, bool animateChange) {
    if (store) {
        // The old store is hidden before activeStore_ is replaced, and is skipped when the same
        // store is set again.
        if (Store* old = activeStore(); old && old != store) old->setActive(false, animateChange);
        store->setActive(true, animateChange);
        activeStore_.reset(store);
        if (animateChange) {
            wc::Ref<Shop> self(this);
            // The preview changes 0.3 s into the switch and reads the active store at that moment,
            // so after two quick switches both calls show the later store.
            wc::Tweens::delayedCall(0.3f, [self] {
                if (self) self->updateShopItemRenderer();
            });
        } else {
            updateShopItemRenderer();
        }
    }
    for (auto& tab : storeSelectBtns_) {
        if (!tab) continue;
        if (tab->store.get() == activeStore()) tab->select();
        else tab->deselect();
    }
    if (Slot* last = lastSelectedSlot_.get(); last && last->lockedByAds()) {
        last->deselect();
        lastSelectedSlot_.reset();
    }
    updateUnlockBtns();
    updateSubstoresBtns();
}

void Shop::OnAnimalBtnClick(AnimalButton* button) {
    if (Shop* shop = current(); shop && IsActive()) shop->onAnimalBtnClick(button);
}

void Shop::onAnimalBtnClick(AnimalButton* button) {
    if (!button || !isActive_) return;
    for (Store* s : stores())
        if (typeOf(s) == button->animalType) {
            // Tapping the animal whose store is already shown does not replay the switch.
            if (s != activeStore()) setActiveStore(s, true);
            return;
        }
}

void Shop::updateSubstoresBtns() {
    Store* s = activeStore();
    if (wc::Button* b = prevSubstoreBtn_.get()) b->gameObject()->setActive(s && s->hasPrevSubstore());
    if (wc::Button* b = nextSubstoreBtn_.get()) b->gameObject()->setActive(s && s->hasNextSubstore());
}

void Shop::updateShopItemRenderer() {
    Store* store = activeStore();
    if (!store || store->slots().empty()) return;
    std::string shown;
    // A cell that waits only for advertisements is previewed without being owned. In other cases
    // the active skin of the store's type is shown.
    if (Slot* last = lastSelectedSlot_.get(); last && !last->locked() && last->lockedByAds()) {
        shown = last->itemName;
    } else {
        AnimalDescription* d = GameSettings::GetActiveAnimalDescByType(typeOf(store));
        if (!d) return;
        shown = d->animalID;
    }
    // The voice plays only when the skin changes. While the shop is closed the ID is still
    // recorded, so that skin is not voiced by a later update.
    if (!shown.empty() && shown != prevSoundAnimalID_) {
        prevSoundAnimalID_ = shown;
        if (isActive_) {
            if (curSound_) curSound_.fadeOut(0.4f);
            curSound_ = wc::Audio::play(shown, 1);
        }
    }
    // This is called even for an unchanged skin, since the renderer ignores an ID it already
    // shows.
    ShopItemRenderer::SetAnimal(shown);
}

}  // namespace game
