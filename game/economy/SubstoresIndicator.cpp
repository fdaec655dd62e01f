/*
 * Shows one dot for each page of the shop's active store and lights that of the current page.
 * onCreate() makes the container and turns the child BaseIndicator into a hidden template, which
 * rebuild() copies. onUpdate() compares the active store with lastActiveStore_ to choose between a
 * rebuild and a mere refresh of the lit dot.
 */
#include "game/economy/SubstoresIndicator.h"

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/Shop.h"
#include "game/economy/Store.h"
#include "game/economy/SubstoreIndicator.h"
#include "game/util/GameObjectHelper.h"

namespace game {

void SubstoresIndicator::onCreate() {
    current_.reset(this);
    wc::GameObject* cont = wc::GameObject::create("IndicatorsContainer", gameObject()->scene());
    cont->addComponent<wc::RectTransform>();
    cont->setParent(gameObject(), false);
    inicatorsCont_.reset(cont);
    if (wc::GameObject* base = GameObjectHelper::getChildByName(gameObject(), "BaseIndicator")) {
        SubstoreIndicator* dot = base->getComponent<SubstoreIndicator>();
        baseSubstoreIndicator_.reset(dot ? dot : base->addComponent<SubstoreIndicator>());
        base->setActive(false);
    }
}

void SubstoresIndicator::onDestroy() {
    // Another instance may have become current since, and its entry must stay.
    if (current_.get() == this) current_.reset();
}

void SubstoresIndicator::rebuild() {
    for (auto& d : activeIndicators_)
        if (d) wc::Engine::destroy(d->gameObject());
    activeIndicators_.clear();
    Shop* shop = Shop::current();
    Store* store = shop ? shop->activeStore() : nullptr;
    // Recorded before the early return below, so a store without pages does not cause a rebuild on
    // each update.
    lastActiveStore_.reset(store);
    SubstoreIndicator* base = baseSubstoreIndicator_.get();
    wc::GameObject* cont = inicatorsCont_.get();
    if (!store || store->subStoreCount() == 0 || !base || !cont) return;
    cont->setActive(true);
    const int n = store->subStoreCount();
    const wc::Vec3 at = base->transform()->localPosition();
    for (int i = 0; i < n; ++i) {
        wc::GameObject* copy = wc::instantiate(*base->gameObject(), cont->transform(), false);
        copy->setName("Indicator" + std::to_string(i));
        // With 4 dots and the default offset of 35 they stand at -70, -35, 0 and 35 from the
        // template.
        copy->transform()->setLocalPosition({at.x + indicatorsOffset * (float(i) - float(n) / 2.f), at.y, at.z});
        copy->setActive(true);
        SubstoreIndicator* dot = copy->getComponent<SubstoreIndicator>();
        dot->setActiveState(i == store->curActiveSubStore());
        activeIndicators_.emplace_back(dot);
    }
}

void SubstoresIndicator::onUpdate() {
    Shop* shop = Shop::current();
    Store* store = shop ? shop->activeStore() : nullptr;
    if (store != lastActiveStore_.get()) {
        // The old store's dots vanish at once, while the new ones wait for the end of the slide.
        if (inicatorsCont_) inicatorsCont_->setActive(false);
        if (!store || !store->isSwitchStoreAnim()) rebuild();
        return;
    }
    // The store changes its page index when a page slide begins, so this return keeps the old dot
    // lit until the slide ends.
    if (!store || store->isSwitchStoreAnim()) return;
    for (size_t i = 0; i < activeIndicators_.size(); ++i)
        if (SubstoreIndicator* d = activeIndicators_[i].get()) d->setActiveState(int(i) == store->curActiveSubStore());
}

}  // namespace game
