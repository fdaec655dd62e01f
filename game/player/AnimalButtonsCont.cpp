/*
 * Carries the row of animal buttons from its place in the HUD to the shop's panel and back. The
 * static calls go through current(), which finds or creates the one bar, and init() records the
 * home place that the way back restores. A move notes where the buttons are, shifts the whole bar,
 * lets the layout compute the new places, then flies each button from old to new with the layout
 * off. Special buttons do not fly: they fade out where they stood and fade back in on return. On
 * forced bees levels the other buttons are shown only for the shop.
 */
#include "game/player/AnimalButtonsCont.h"

#include <cmath>

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UITweens.h"
#include "game/economy/Shop.h"
#include "game/hud/UIManager.h"
#include "game/player/AnimalButton.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
bool forcedBeesLevel() { return GameSettings::IsForcedBeesLevel(GameSettings::CurOriginalLevelIdx()); }

// Adds the group on first use, so a button created without one can still be faded.
wc::CanvasGroup* groupOf(AnimalButton* b) {
    wc::CanvasGroup* g = b->getComponent<wc::CanvasGroup>();
    return g ? g : b->gameObject()->addComponent<wc::CanvasGroup>();
}
}  // namespace

void AnimalButtonsCont::resetStatics() { current_.reset(); }

// The row is found through the parent of the first registered button, so this gives null until a
// button is registered and has a parent. Once found, the bar is cached and later calls skip the
// search. init() must run before the bar is first moved, because it records the current parent and
// position as home.
AnimalButtonsCont* AnimalButtonsCont::current() {
    if (current_) return current_.get();
    std::vector<AnimalButton*> buttons = AnimalButton::allAnimalButtons();
    if (buttons.empty()) return nullptr;
    wc::GameObject* parent = buttons.front()->gameObject()->parent();
    if (!parent) return nullptr;
    AnimalButtonsCont* bar = parent->getComponent<AnimalButtonsCont>();
    if (!bar) bar = parent->addComponent<AnimalButtonsCont>();
    current_.reset(bar);
    bar->init();
    return bar;
}

void AnimalButtonsCont::SetLayoutPaddingMul(float coef) {
    if (AnimalButtonsCont* b = current()) b->setLayoutPaddingMul(coef);
}

void AnimalButtonsCont::MoveToShop(float moveTime) {
    if (AnimalButtonsCont* b = current()) b->moveToShop(moveTime);
}

void AnimalButtonsCont::MoveToGame(float moveTime) {
    if (AnimalButtonsCont* b = current()) b->moveToGame(moveTime);
}

// Reads the cached bar directly, so asking never creates one; with no bar the answer is false.
bool AnimalButtonsCont::IsInShop() { return current_ && current_->isInShop_; }

bool AnimalButtonsCont::IsAnimating() { return current_ && current_->isAnimating_; }

void AnimalButtonsCont::Show() {
    if (AnimalButtonsCont* b = current()) b->show();
}

void AnimalButtonsCont::Hide() {
    if (AnimalButtonsCont* b = current()) b->hide();
}

// The flag makes repeated calls do nothing. It starts true, so Show() on a freshly made bar
// changes nothing.
void AnimalButtonsCont::show() {
    if (isActive) return;
    isActive = true;
    gameObject()->setActive(true);
}

void AnimalButtonsCont::hide() {
    if (!isActive) return;
    isActive = false;
    gameObject()->setActive(false);
}

// --- set-up and padding ---

void AnimalButtonsCont::init() {
    if (inited) return;
    inited = true;
    layoutGroup.reset(getComponent<wc::LayoutGroup>());
    if (layoutGroup) initLayoutGroupPadding = layoutGroup->padding();
    wc::CanvasGroup* cg = getComponent<wc::CanvasGroup>();
    if (!cg) cg = gameObject()->addComponent<wc::CanvasGroup>();
    // Keeps fades of the groups above from dimming the bar.
    cg->setIgnoreParentGroups(true);
    canvasGroup.reset(cg);
    initParent.reset(gameObject()->parent());
    initSiblingIdx = gameObject()->siblingIndex();
    initLocPos = transform()->localPosition();
    initLocRot = transform()->localRotation();
    // The same string is both the name of the panel searched for under the shop and the id of the
    // bar's tweens. If no panel is found, shopCont stays empty and moveToShop() returns at once.
    if (Shop* shop = Shop::current()) shopCont.reset(GameObjectHelper::getChildByName(shop->gameObject(), glidexAnimsID));
    wc::Canvas* canvas = getComponent<wc::Canvas>();
    if (!canvas) canvas = gameObject()->addComponent<wc::Canvas>();
    canvas->setOverrideSorting(true);
    canvas->setSortingOrder(-1);
    canvasSort.reset(canvas);
    if (!getComponent<wc::UIRaycaster>()) gameObject()->addComponent<wc::UIRaycaster>();
    startRoutine(lateInit());
}

wc::Routine AnimalButtonsCont::lateInit() {
    // Waiting for the end of the frame lets buttons set up later in this frame be hidden too.
    co_await wc::wait::endOfFrame();
    if (forcedBeesLevel()) hideForcedBeesButtons();
}

void AnimalButtonsCont::hideForcedBeesButtons() {
    for (AnimalButton* b : AnimalButton::allAnimalButtons()) {
        // Buttons already hidden are left out of the list, so moveToShop() does not show a button
        // that something else had switched off.
        if (!b->gameObject()->activeSelf() || b->animalType == AnimalType::Special) continue;
        beesForcedModeHidenBtns.emplace_back(b);
        b->gameObject()->setActive(false);
    }
}

// Scales from the padding recorded in init(), so calls do not add up: a left padding of 40 with
// 0.5 gives 20 however often it is called, and 1 restores 40. Top and bottom stay as they are.
void AnimalButtonsCont::setLayoutPaddingMul(float coef) {
    if (!layoutGroup) return;
    wc::RectOffset p = layoutGroup->padding();
    // Nearest integer, halves to even.
    p.left = int(std::nearbyint(float(initLayoutGroupPadding.left) * coef));
    p.right = int(std::nearbyint(float(initLayoutGroupPadding.right) * coef));
    layoutGroup->setPadding(p);
}

void AnimalButtonsCont::layOutNow() {
    if (layoutGroup) layoutGroup->rebuild();
}

void AnimalButtonsCont::setLayoutEnabled(bool on) {
    if (layoutGroup) layoutGroup->setEnabled(on);
}

void AnimalButtonsCont::setSorting(int order) {
    if (canvasSort) canvasSort->setSortingOrder(order);
}

// --- into the shop and back ---

void AnimalButtonsCont::moveToShop(float t) {
    if (isInShop_ || !shopCont) return;
    isInShop_ = true;
    // Moves and fades share this id, so an earlier trip still running is brought to its end before
    // new positions are read.
    wc::Tweens::complete(glidexAnimsID, true);
    // The buttons hidden for the bees level come back before positions are recorded, and the
    // layout is rebuilt so that each has a proper place to start from.
    if (forcedBeesLevel()) {
        for (auto& b : beesForcedModeHidenBtns)
            if (b) b->gameObject()->setActive(true);
        beesForcedModeHidenBtns.clear();
        layOutNow();
    }
    isAnimating_ = true;
    if (Shop* shop = Shop::current()) gameObject()->setParent(shop->gameObject(), true);
    shopMoveHiddedButtons.clear();
    shopMoveHiddedButtonsInitPoses.clear();
    movingButtons.clear();
    movingButtonsInitPoses.clear();
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        wc::GameObject* ch = gameObject()->child(i);
        AnimalButton* b = ch->getComponent<AnimalButton>();
        if (!ch->activeInHierarchy() || !b) continue;
        if (b->animalType == AnimalType::Special) {
            shopMoveHiddedButtons.emplace_back(b);
            shopMoveHiddedButtonsInitPoses.push_back(ch->transform()->position());
            // Switched off so that it takes no room when the row is laid out in the shop;
            // fadeHiddenButtons() shows it again once the layout is disabled.
            ch->setActive(false);
        } else {
            movingButtons.emplace_back(b);
            movingButtonsInitPoses.push_back(ch->transform()->position());
        }
    }
    // The start positions must be recorded before this line, because moving the bar carries its
    // children along.
    transform()->setPosition(shopCont->transform()->position());
    // Over the shop: its canvas draws above the HUD, so the order counts from the shop's.
    wc::Canvas* shopCanvas = Shop::current() ? Shop::current()->gameObject()->getComponentInParent<wc::Canvas>() : nullptr;
    setSorting((shopCanvas ? shopCanvas->effectiveSortingOrder() : 0) + 3);
    layOutNow();
    // From here the tweens own the positions; an active layout could put the buttons back in their
    // slots mid-flight.
    setLayoutEnabled(false);
    fadeHiddenButtons(0, 0.8f * t);
    startMoves(t, 1.3f, 0.4f, &AnimalButtonsCont::onShopMoveEnd);
}

void AnimalButtonsCont::fadeHiddenButtons(float alpha, float time) {
    // The two lists are parallel: entry i of the positions belongs to button i. Each button is
    // pinned to its recorded position, since the bar under it has moved.
    for (size_t i = 0; i < shopMoveHiddedButtons.size() && i < shopMoveHiddedButtonsInitPoses.size(); ++i) {
        AnimalButton* b = shopMoveHiddedButtons[i].get();
        if (!b) continue;
        b->gameObject()->setActive(true);
        b->transform()->setPosition(shopMoveHiddedButtonsInitPoses[i]);
        wc::UITweens::fade(groupOf(b), alpha, time).setEase(wc::Ease::Linear).setId(glidexAnimsID);
    }
}

// Each moving button j flies from its recorded place to its laid-out one, overshooting by
// first + j * step; the last one's end runs `end`, at once when nothing moves.
void AnimalButtonsCont::startMoves(float t, float first, float step, void (AnimalButtonsCont::*end)()) {
    wc::Ref<AnimalButtonsCont> self(this);
    for (size_t j = 0; j < movingButtons.size(); ++j) {
        wc::Transform* bt = movingButtons[j]->transform();
        // The button stands at its laid-out place now, so that is read as the target before it is
        // put back at the start. With first 1.3 and step 0.4, three buttons overshoot by 1.3, 1.7
        // and 2.1. All flights last t, so the last button's end stands for the whole row.
        const wc::Vec3 to = bt->position();
        bt->setPosition(movingButtonsInitPoses[j]);
        wc::Tween tw = wc::TransformTweens::move(bt, to, t).setEase(wc::Ease::OutBack, first + step * float(j)).setId(glidexAnimsID);
        if (j + 1 == movingButtons.size()) tw.onComplete([self, end] {
            if (self) (self.get()->*end)();
        });
    }
    if (movingButtons.empty()) (this->*end)();
}

// The special buttons, faded out by now, are switched off before the layout returns, so they leave
// no gaps in the row.
void AnimalButtonsCont::onShopMoveEnd() {
    for (auto& b : shopMoveHiddedButtons)
        if (b) b->gameObject()->setActive(false);
    setLayoutEnabled(true);
    isAnimating_ = false;
}

void AnimalButtonsCont::moveToGame(float t) {
    if (!isInShop_ || !initParent) return;
    isInShop_ = false;
    wc::GameObject* hud = UIManager::current() ? UIManager::current()->gameObject() : nullptr;
    const bool hudWasHidden = hud && !hud->activeSelf();
    // Under a hidden HUD the buttons would fail the activeInHierarchy() test below and none would
    // fly, so it is shown while the move is set up and hidden again at the end.
    if (hudWasHidden) hud->setActive(true);
    wc::Tweens::complete(glidexAnimsID, true);
    isAnimating_ = true;
    setLayoutEnabled(true);
    gameObject()->setParent(initParent.get(), true);
    gameObject()->setSiblingIndex(initSiblingIdx);
    movingButtons.clear();
    movingButtonsInitPoses.clear();
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        wc::GameObject* ch = gameObject()->child(i);
        AnimalButton* b = ch->getComponent<AnimalButton>();
        if (!ch->activeInHierarchy() || !b || b->animalType == AnimalType::Special) continue;
        movingButtons.emplace_back(b);
        movingButtonsInitPoses.push_back(ch->transform()->position());
    }
    transform()->setLocalPosition(initLocPos);
    // Unlike on the way in, the special buttons are active during this layout, so the others land
    // in places that leave room for them.
    for (auto& b : shopMoveHiddedButtons)
        if (b) b->gameObject()->setActive(true);
    layOutNow();
    setLayoutEnabled(false);
    fadeHiddenButtons(1, 0.8f * t);
    startMoves(t, 0.4f, 0.2f, &AnimalButtonsCont::onGameMoveEnd);
    if (hudWasHidden) hud->setActive(false);
}

// The sorting order drops back only now, so the buttons stay above the shop while they fly.
void AnimalButtonsCont::onGameMoveEnd() {
    setSorting(-1);
    setLayoutEnabled(true);
    for (auto& b : shopMoveHiddedButtons)
        if (b) b->gameObject()->setActive(true);
    shopMoveHiddedButtons.clear();
    shopMoveHiddedButtonsInitPoses.clear();
    isAnimating_ = false;
    // Restores the bees level's state: the special button is selected and the rest are hidden and
    // listed again, ready for the next visit to the shop.
    if (!forcedBeesLevel()) return;
    for (AnimalButton* b : AnimalButton::allAnimalButtons()) {
        if (!b->gameObject()->activeSelf()) continue;
        if (b->animalType == AnimalType::Special) AnimalButton::OnAnimalBtnSelected(b);
        else {
            beesForcedModeHidenBtns.emplace_back(b);
            b->gameObject()->setActive(false);
        }
    }
}

}  // namespace game
