/*
 * Keeps a store's count of coin rolls in the preferences and moves the store and its pages on
 * screen. onCreate() spreads the pages in a row; each page change then shifts the whole row by the
 * same distance and, once it has landed, hides all but the current page. isSwitchStoreAnim_ serves
 * both the slide of the store and that of its pages, and switchSubStore() refuses to start while
 * it is set.
 */
#include "game/economy/Store.h"

#include "engine/save/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/economy/Slot.h"

namespace game {

namespace {
constexpr float kStoreSlide = 1400;  // a store slides in and out by the panel's width
}

int Store::numUnlocksByMoney() {
    // The key contains the object's name, so renaming the object starts its count, and with it the
    // price, afresh.
    if (numUnlocksByMoney_ == 0) numUnlocksByMoney_ = wc::Prefs::getInt("NumUnlocks_" + gameObject()->name(), 0);
    return numUnlocksByMoney_;
}

void Store::onUnlockByMoney() {
    // Adding to the getter's result makes sure the stored count is loaded first. With 3 stored, 4
    // is written back, and at the default prices the next roll costs 500 + 50 * 4 = 700.
    numUnlocksByMoney_ = numUnlocksByMoney() + 1;
    wc::Prefs::setInt("NumUnlocks_" + gameObject()->name(), numUnlocksByMoney_);
}

std::vector<Slot*> Store::slots() const { return gameObject()->getComponentsInChildren<Slot>(true); }

void Store::onCreate() {
    initPos_ = transform()->localPosition();
    subStores_.clear();
    // The search ends at the first missing number, so SubStore1 and SubStore3 alone give one page.
    // At the default offset SubStore3 is shifted by 1400 * 2 = 2800 from its laid-out place.
    for (int n = 1; n <= 99; ++n) {
        wc::GameObject* page = gameObject()->findChild("SubStore" + std::to_string(n));
        if (!page) break;
        wc::Vec3 p = page->transform()->localPosition();
        p.x += subSoresOffsetX * float(n - 1);
        page->transform()->setLocalPosition(p);
        subStores_.emplace_back(page);
    }
    showOnlyCurrentPage();
}

void Store::setActive(bool value, bool animate) {
    if (value == isActive_) return;
    isActive_ = value;
    wc::Transform* t = transform();
    if (!animate) {
        // An animated hide leaves the store off to the left, so its resting place has to be
        // restored.
        if (value) t->setLocalPosition(initPos_);
        gameObject()->setActive(value);
        return;
    }
    isSwitchStoreAnim_ = true;
    wc::Tweens::complete(t);
    wc::Ref<Store> self(this);
    float to = initPos_.x;
    if (value) {
        gameObject()->setActive(true);
        // Showing starts 1400 to the right of the resting place and ends on it; hiding goes 1400
        // left from the present position, so a store resting at x = 0 ends at -1400.
        t->setLocalPosition({initPos_.x + kStoreSlide, initPos_.y, initPos_.z});
    } else {
        to = t->localPosition().x - kStoreSlide;
    }
    wc::TransformTweens::moveX(t, to, 0.35f, wc::Space::Local)
        .setEase(wc::Ease::InOutSine)
        .setIgnoreTimeScale(true)
        .onComplete([self, value] {
            if (!self) return;
            self->isSwitchStoreAnim_ = false;
            if (!value) self->gameObject()->setActive(false);
        });
}

void Store::movePages(float dx) {
    for (auto& page : subStores_) {
        if (!page) continue;
        wc::Vec3 p = page->transform()->localPosition();
        p.x += dx;
        page->transform()->setLocalPosition(p);
    }
}

void Store::switchSubStore(int dir, bool animate) {
    if (isSwitchStoreAnim_) return;
    if (dir > 0 ? !hasNextSubstore() : !hasPrevSubstore()) return;
    const int old = curActiveSubStore_;
    curActiveSubStore_ += dir;
    if (!animate) {
        // The row moves against the direction of travel: the next page (dir = +1) shifts it by
        // -1400, the previous one by +1400.
        movePages(-float(dir) * subSoresOffsetX);
        showOnlyCurrentPage();
        return;
    }
    // The leaving and the arriving page must both be visible during the slide; the others move
    // along hidden.
    if (wc::GameObject* p = subStore(old)) p->setActive(true);
    if (wc::GameObject* p = subStore(curActiveSubStore_)) p->setActive(true);
    isSwitchStoreAnim_ = true;
    wc::Ref<Store> self(this);
    for (size_t i = 0; i < subStores_.size(); ++i) {
        wc::GameObject* page = subStores_[i].get();
        if (!page) continue;
        wc::Tween tw = wc::TransformTweens::moveX(page->transform(), page->transform()->localPosition().x - float(dir) * subSoresOffsetX,
                                                  0.3f, wc::Space::Local)
                           .setEase(wc::Ease::InOutQuad)
                           .setIgnoreTimeScale(true);
        // The page tweens all last 0.3 s, so one end handler serves the whole row.
        if (i == 0) tw.onComplete([self] {
            if (!self) return;
            self->isSwitchStoreAnim_ = false;
            self->showOnlyCurrentPage();
        });
    }
}

void Store::setActiveSubstore(int idx) {
    if (subStores_.empty() || idx < 0 || idx >= subStoreCount() || idx == curActiveSubStore_) return;
    // A running slide lands first, so the pages keep their spacing.
    for (auto& page : subStores_)
        if (page) wc::Tweens::complete(page->transform(), false);
    // Going from page 0 to page 2 shifts the row by 1400 * (0 - 2) = -2800.
    movePages(subSoresOffsetX * float(curActiveSubStore_ - idx));
    curActiveSubStore_ = idx;
    isSwitchStoreAnim_ = false;
    showOnlyCurrentPage();
}

void Store::showOnlyCurrentPage() {
    for (int i = 0; i < subStoreCount(); ++i)
        if (wc::GameObject* p = subStore(i)) p->setActive(i == curActiveSubStore_);
}

bool Store::doItemBelongsCurSubStore(const std::string& itemName) const {
    if (subStores_.empty()) return true;
    wc::GameObject* page = subStore(curActiveSubStore_);
    if (!page) return false;
    // Only direct children of the page count, whereas slots() searches the whole hierarchy below
    // the store.
    for (int i = 0; i < page->childCount(); ++i)
        if (Slot* s = page->child(i)->getComponent<Slot>(); s && s->itemName == itemName) return true;
    return false;
}

bool Store::doItemBelongsCurSubStore(const Slot* slot) const { return slot && doItemBelongsCurSubStore(slot->itemName); }

}  // namespace game
