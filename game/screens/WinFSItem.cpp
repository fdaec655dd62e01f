/*
 * Shows one picture's progress through three child layers found by name prefix. The lookup in init
 * runs once, and the later calls switch or fill whatever it found, so a missing layer is skipped.
 */
#include "game/screens/WinFSItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/util/TextTools.h"

namespace game {

void WinFSItem::init() {
    if (inited_) return;
    inited_ = true;
    wc::GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        wc::GameObject* c = go->child(i);
        // Only the start of the name counts, so a suffix does not matter; if two children match,
        // the later one wins.
        if (TextTools::startsWith(c->name(), "ItemImage")) itemObj_ = c;
        else if (TextTools::startsWith(c->name(), "ImageOutline")) outlineObj_ = c;
        else if (TextTools::startsWith(c->name(), "FillImage")) fillObj_ = c->getComponent<wc::Image>();
    }
    if (wc::GameObject* full = itemObj_.get()) full->setActive(false);
}

void WinFSItem::activate() { gameObject()->setActive(true); }
void WinFSItem::deactivate() { gameObject()->setActive(false); }

void WinFSItem::setFillPerc(float perc) {
    // The argument is a percentage and the image takes a fraction: 45 becomes 0.45.
    if (wc::Image* f = fillObj_.get()) f->setFillAmount(perc / 100.f);
}

void WinFSItem::setCompleted() {
    if (wc::GameObject* full = itemObj_.get()) full->setActive(true);
    if (wc::Image* f = fillObj_.get()) f->gameObject()->setActive(false);
    if (wc::GameObject* o = outlineObj_.get()) o->setActive(false);
}

}  // namespace game
