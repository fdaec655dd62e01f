/*
 * Lays out a row of level points by copying one template child, and marks each as completed,
 * active or neither against the current level. The bar registers itself as the current one on
 * creation, and the static Init forwards to it or does nothing if there is none.
 */
#include "game/screens/AnimalLevelsProgressBar.h"

#include <string>

#include "engine/core/Instantiate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "game/screens/LevelProgressPoint.h"

namespace game {

void AnimalLevelsProgressBar::onCreate() {
    current_ = this;
    gameObject()->setActive(false);
}

void AnimalLevelsProgressBar::Init(int startLevel, int endLevel) {
    if (AnimalLevelsProgressBar* b = current_.get()) b->init(startLevel, endLevel);
}

void AnimalLevelsProgressBar::init(int start, int end) {
    startLevel = start;
    endLevel = end;
    const int level = GameSettings::curLevel();
    // Levels 3 to 7 make 4 segments, 140 wide at 35 each, but 5 points, as both ends get one.
    wc::RectTransform::of(gameObject())->setWidth(segmentSize * float(endLevel - startLevel));
    gameObject()->setActive(true);
    if (wc::GameObject* tpl = GameObjectHelper::getChildByName(gameObject(), "ProgressPoint")) {
        // The component is ensured on the template first, so the copies carry it.
        LevelProgressPoint* first = tpl->getComponent<LevelProgressPoint>();
        if (!first) first = tpl->addComponent<LevelProgressPoint>();
        for (int i = 0; i <= endLevel - startLevel; ++i) {
            LevelProgressPoint* p = first;
            if (i > 0) {
                wc::GameObject* copy = wc::instantiate(*tpl, tpl->transform()->parent());
                p = copy ? copy->getComponent<LevelProgressPoint>() : nullptr;
                if (!p) continue;
            }
            p->init();
            progressPoints.emplace_back(p);
            int pointLevel = startLevel + i;
            // At level 5 in a 3 to 7 row, 3 and 4 are completed and 5 is active.
            if (pointLevel < level) p->setCompleted(true);
            else if (pointLevel == level) p->setIsInActiveState(true);
            wc::RectTransform* rt = p->rt();
            rt->setAnchoredPosition({segmentSize * float(i), rt->anchoredPosition().y});
        }
    }
    if (wc::Text* t = GameObjectHelper::getChildComponentByName<wc::Text>(gameObject(), "FinalLevelTxt")) {
        t->setText(std::to_string(endLevel));
        if (endLevel == level) t->gameObject()->setActive(false);
    }
}

}  // namespace game
