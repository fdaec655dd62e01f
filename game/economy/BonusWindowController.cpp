#include "game/economy/BonusWindowController.h"

#include <algorithm>

#include "engine/ui/CanvasGroup.h"
#include "game/util/ArrayTools.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/TextTools.h"
#include "game/economy/Shop.h"
#include "game/screens/CanvasGroups.h"

namespace game {

namespace {
// Where a prefix matches several direct children, the last one wins.
wc::GameObject* lastChildByPrefix(const wc::GameObject* go, const char* prefix, const char* notPrefix = nullptr) {
    wc::GameObject* hit = nullptr;
    for (int i = 0; go && i < go->childCount(); ++i) {
        const std::string& n = go->child(i)->name();
        if (TextTools::startsWith(n, prefix) && !(notPrefix && TextTools::startsWith(n, notPrefix))) hit = go->child(i);
    }
    return hit;
}

void show(wc::GameObject* go, bool on) {
    if (go) go->setActive(on);
}
}  // namespace

void BonusWindowController::onCreate() {
    current_.reset(this);
    canvasGroup_.reset(CanvasGroups::ensure(gameObject()));
}

void BonusWindowController::onDestroy() {
    if (current_.get() == this) current_.reset();
}

void BonusWindowController::onStart() {
    topPrizeCont_.reset(lastChildByPrefix(gameObject(), "TopPrize"));
    show(topPrizeCont_.get(), false);
    isActive_ = !activateManual;
    gameObject()->setActive(isActive_);
}

std::vector<std::string> BonusWindowController::prizePictureNames() const {
    std::vector<std::string> names;
    wc::GameObject* group = lastChildByPrefix(lastChildByPrefix(gameObject(), "Prize"), "PrizesItems");
    for (int i = 0; group && i < group->childCount(); ++i) names.push_back(group->child(i)->name());
    return names;
}

void BonusWindowController::activate(bool animate) {
    if (isActive_) return;
    isActive_ = true;
    gameObject()->setActive(true);
    std::vector<std::string> candidates = Shop::current() ? Shop::current()->getAllUnlockableItems() : std::vector<std::string>{};
    ArrayTools::RandomSort(candidates);
    const std::vector<std::string> pictures = prizePictureNames();
    for (const std::string& name : candidates)
        if (std::find(pictures.begin(), pictures.end(), name) != pictures.end()) {
            topPrizeItem_ = name;
            break;
        }
    showTopPrize();
    if (animate && canvasGroup_) {
        canvasGroup_->setAlpha(0.001f);
        canvasGroup_->setBlocksRaycasts(false);
        wc::Ref<wc::CanvasGroup> group = canvasGroup_;
        CanvasGroups::fade(canvasGroup_.get(), 1, 0.22f).setDelay(0.3f).onComplete([group] {
            if (group) group->setBlocksRaycasts(true);
        });
    }
}

void BonusWindowController::showTopPrize() {
    wc::GameObject* cont = topPrizeCont_.get();
    if (!cont) return;
    show(cont, true);
    wc::GameObject* pictures = lastChildByPrefix(cont, "PrizesItems", "PrizesItemsAddonArt");
    for (int i = 0; pictures && i < pictures->childCount(); ++i)
        pictures->child(i)->setActive(pictures->child(i)->name() == topPrizeItem_);
    show(lastChildByPrefix(cont, "EmptyPrize"), topPrizeItem_.empty());
    show(pictures, !topPrizeItem_.empty());
    if (topPrizeItem_.empty()) show(GameObjectHelper::getChildByName(cont, "PrizesItemsAddonArt"), false);
}

void BonusWindowController::close(bool animate) {
    if (!isActive_ || closed_) return;
    isActive_ = false;
    closed_ = true;
    if (!animate || !canvasGroup_) {
        onCloseAnimEnd();
        return;
    }
    canvasGroup_->setBlocksRaycasts(false);
    wc::Ref<BonusWindowController> self(this);
    CanvasGroups::fade(canvasGroup_.get(), 0, 0.15f).setDelay(0.15f).onComplete([self] {
        if (self) self->onCloseAnimEnd();
    });
}

void BonusWindowController::onCloseAnimEnd() {
    gameObject()->setActive(false);
    if (canvasGroup_) canvasGroup_->setBlocksRaycasts(true);
    if (GameController* gc = GameController::current()) gc->onBonusWindowClose();
}

}  // namespace game
