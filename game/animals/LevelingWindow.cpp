/*
 * Lines the levelling buttons up with the matching animal buttons, and fades the window out once
 * the start screen is inactive. onUpdate drives both: it counts frames down to init and calls
 * close, which destroys the window when the fade ends.
 */
#include "game/animals/LevelingWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "game/animals/AnimalsLevelingButton.h"
#include "game/player/AnimalButton.h"
#include "game/player/AnimalButtonsCont.h"
#include "game/screens/StartScreen.h"
#include "game/settings/GameSettings.h"

namespace game {

void LevelingWindow::onCreate() {
    current_ = this;
    if (GameSettings::curLevel() < minLevelToShow) gameObject()->setActive(false);
}

void LevelingWindow::onDestroy() {
    // Another window may have become current since, and its reference must stay.
    if (current_.get() == this) current_.reset();
}

void LevelingWindow::onUpdate() {
    if (StartScreen* s = StartScreen::current(); s && !s->gameObject()->activeInHierarchy()) close();
    if (initWaitFramesLeft > 0 && --initWaitFramesLeft == 0) {
        // Restarting the countdown repeats init every tenth frame while the bar is ready, so the
        // buttons follow it if it moves.
        initWaitFramesLeft = 10;
        // On the run's first level the bar's scene may still be loading: wait for it, or
        // every button would be hidden for good.
        if (AnimalButtonsCont::current() && !AnimalButtonsCont::IsInShop() && !AnimalButtonsCont::IsAnimating()) init();
    }
}

void LevelingWindow::init() {
    inited = true;
    for (AnimalsLevelingButton* lb : gameObject()->getComponentsInChildren<AnimalsLevelingButton>()) {
        AnimalButton* match = nullptr;
        for (AnimalButton* b : AnimalButton::allAnimalButtons())
            if (b->animalType == lb->animalType && b->gameObject()->activeInHierarchy()) {
                match = b;
                break;
            }
        if (!match) {
            lb->gameObject()->setActive(false);
            continue;
        }
        wc::Transform* t = lb->transform();
        // The world position is taken from the match anew on each call, so the offset does not add
        // up over repeated calls. The offset is added in local space, and local z is kept.
        t->setPosition(match->transform()->position());
        wc::Vec3 local = t->localPosition();
        t->setLocalPosition({local.x + offsetLevelingBtnsFromAnimalBtns.x, local.y + offsetLevelingBtnsFromAnimalBtns.y, local.z});
    }
}

void LevelingWindow::close() {
    // onUpdate calls this every frame while the start screen is inactive, so the flag limits it to
    // one fade.
    if (closing_) return;
    closing_ = true;
    wc::CanvasGroup* group = gameObject()->getComponent<wc::CanvasGroup>();
    if (!group) group = gameObject()->addComponent<wc::CanvasGroup>();
    wc::Ref<LevelingWindow> self(this);
    wc::UITweens::fade(group, 0, 0.25f).setEase(wc::Ease::Linear).setTarget(this).onComplete([self] {
        if (self) self->onHided();
    });
}

void LevelingWindow::onHided() { wc::Engine::destroy(gameObject()); }

}  // namespace game
