/*
 * Takes one slot of the bonus window from set-up to payout. init() stores the amount, lays out its
 * text and icon, hides both and wires the button; addPrize() can put a prize in front of that
 * amount. A click goes up to the parent BonusWindowController, while open() pulses the slot and,
 * when the pulse ends, reveals and pays either the prize or the diamonds. activated_ is not
 * cleared again here, so a slot opens once.
 */
#include "game/economy/SlotController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/BonusWindowController.h"
#include "game/economy/BonusWindowPrize.h"
#include "game/economy/Shop.h"
#include "game/util/TextTools.h"

namespace game {

// Both init() and open() call this, so either may come first. Names are matched by their
// beginning, and if several children share one, the last of them is kept.
void SlotController::findParts() {
    if (found_) return;
    found_ = true;
    wc::GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        wc::GameObject* c = go->child(i);
        if (TextTools::startsWith(c->name(), "QuestionMark")) quiestionMark_ = c;
        else if (TextTools::startsWith(c->name(), "DiamondIcon")) diamondIcon_ = c;
        else if (TextTools::startsWith(c->name(), "DiamondsTF")) diamondTF_ = c->getComponent<wc::Text>();
    }
}

void SlotController::init(int numDiamands) {
    findParts();
    numDiamonds_ = numDiamands;
    wc::Text* tf = diamondTF_.get();
    if (tf) tf->setText(std::to_string(numDiamands));
    // The amount and the icon side by side, centred together.
    if (tf && diamondIcon_) {
        // The width is measured after the text was set, as it depends on the digits. With a text
        // of 20 and an icon of 10 the row is 31.5 wide: the text goes to x = -15.75 and the icon
        // to 20 + 1.5 - 15.75 = 5.75.
        const float textW = tf->preferredWidth();
        const float iconW = wc::RectTransform::of(diamondIcon_.get())->size().x;
        const float w = iconW + textW + 1.5f;
        wc::Transform* tt = tf->transform();
        wc::Transform* it = diamondIcon_->transform();
        tt->setLocalPosition(wc::Vec3(-w / 2, tt->localPosition().y, tt->localPosition().z));
        it->setLocalPosition(wc::Vec3(textW + 1.5f - w / 2, it->localPosition().y, it->localPosition().z));
    }
    if (diamondIcon_) diamondIcon_->setActive(false);
    if (tf) tf->gameObject()->setActive(false);
    if (wc::Button* b = gameObject()->getComponentInChildren<wc::Button>(true)) {
        wc::Ref<SlotController> self(this);
        b->onClick().addListener([self] {
            if (self) self->onClick();
        });
    }
}

void SlotController::onClick() {
    wc::Button* b = gameObject()->getComponentInChildren<wc::Button>(true);
    if (BonusWindowController* w = gameObject()->getComponentInParent<BonusWindowController>()) w->onSlotClick(this);
    if (b) b->setEnabled(false);
}

// A null prize leaves the slot paying its diamonds.
void SlotController::addPrize(BonusWindowPrize* prize) {
    prize_ = prize;
    if (prize) prize->gameObject()->setActive(false);
}

void SlotController::open() {
    if (activated_) return;
    findParts();
    // Set before the pulse starts, so a second open() during or after it returns at once and
    // cannot pay again.
    activated_ = true;
    isAnimating_ = true;
    BonusWindowController::SetUnlockEffectAt(transform()->position(), 0.3f);
    wc::Transform* t = transform();
    wc::Ref<SlotController> self(this);
    // Two Yoyo loops of 0.15 s grow the slot to 1.2 times its scale and bring it back, so the
    // reveal comes after 0.3 s.
    wc::TransformTweens::scale(t, t->localScale() * 1.2f, 0.15f)
        .setLoops(2, wc::LoopType::Yoyo)
        .setEase(wc::Ease::InBack)
        .onComplete([self] {
            SlotController* s = self.get();
            if (!s) return;
            s->isAnimating_ = false;
            if (s->quiestionMark_) s->quiestionMark_->setActive(false);
            BonusWindowController* w = s->gameObject()->getComponentInParent<BonusWindowController>();
            const wc::Vec3 at = s->transform()->position();
            if (BonusWindowPrize* p = s->prize_.get()) {
                p->gameObject()->setActive(true);
                if (p->itemName() != BonusWindowPrize::kMoneyPrize) {
                    if (Shop* shop = Shop::current()) shop->unlockItem(p->itemName(), true, "", false);
                } else if (w) {
                    w->pickMoney(w->diamandsTopPrizeNumDiamonds, nullptr, &at);
                }
                // A slot with a prize stops here, so its own diamonds stay hidden and are not paid
                // on top.
                return;
            }
            if (s->diamondIcon_) s->diamondIcon_->setActive(true);
            if (s->diamondTF_) s->diamondTF_->gameObject()->setActive(true);
            if (w) w->pickMoney(s->numDiamonds_, nullptr, &at);
        });
}

}  // namespace game
