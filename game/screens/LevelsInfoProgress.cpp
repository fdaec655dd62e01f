/*
 * Builds a row of markers around the current level and removes it once play begins. The first late
 * update finds the run of neighbouring levels with the same setting, clones the hidden base marker
 * for each, and sizes the row to fit. Later updates only wait for the game to start, then fade the
 * whole object out and destroy it.
 */
#include "game/screens/LevelsInfoProgress.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cycle/GameController.h"
#include "game/economy/Shop.h"
#include "game/screens/CanvasGroups.h"
#include "game/screens/LevelMarker.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {
namespace {
constexpr int kMaxWalk = 100;  // markers at most on either side of the current level

// The lookup yields a bare texture, so the config entry holding the same one is searched for and
// its own reference goes to the image. With no match the image keeps its sprite.
void setIcon(wc::Image* image, int templateIndex) {
    const GameSettings* cfg = GameSettings::config();
    wc::Texture* icon = GameSettings::GetSettingIconByLevelIDX(templateIndex);
    if (!image || !cfg || !icon) return;
    for (const SettingConfig& s : cfg->settingsConfig)
        if (s.settingIcon.get() == icon) {
            image->setSprite(s.settingIcon);
            return;
        }
}
}  // namespace

// Wraps a level number, counted from 1, onto a list index in both directions. With 10 entries,
// level 10 gives 9, level 11 gives 0, level 0 gives 9 and level -1 gives 8. An empty list gives
// -1.
int LevelsInfoProgress::templateIndexOf(int n) {
    const GameSettings* cfg = GameSettings::config();
    const int len = cfg ? int(cfg->levelsPrefabsPaths.size()) : 0;
    if (len <= 0) return -1;
    if (n - 1 >= len) return (n - 1) % len;
    if (n < 1) return len + (n % len) - 1;
    return n - 1;
}

int LevelsInfoProgress::settingOf(int n) {
    const std::vector<int> ids = GameSettings::LevelsSettingsIDs();
    const int i = templateIndexOf(n);
    return i >= 0 && i < int(ids.size()) ? ids[size_t(i)] : -1;
}

void LevelsInfoProgress::onCreate() {
    levelMarkersRt_ = GameObjectHelper::getChildByName(gameObject(), "LevelMarkers");
    leftIconImage_ = GameObjectHelper::getChildComponentByName<wc::Image>(gameObject(), "LeftIcon");
    rightIconImage_ = GameObjectHelper::getChildComponentByName<wc::Image>(gameObject(), "RightIcon");
    if (wc::GameObject* base = GameObjectHelper::getChildByName(levelMarkersRt_.get(), "LevelMarker")) {
        LevelMarker* m = base->getComponent<LevelMarker>();
        levelMarkerBase_ = m ? m : base->addComponent<LevelMarker>();
        // The base stays hidden as a template, which is why init switches each clone on.
        base->setActive(false);
    }
}

void LevelsInfoProgress::onLateUpdate() {
    if (!inited_) {
        inited_ = true;
        init();
        return;
    }
    if (!hidden_ && GameController::GameStarted) hide();
}

void LevelsInfoProgress::init() {
    for (auto& m : levelMarkers_)
        if (m) wc::Engine::destroy(m->gameObject());
    levelMarkers_.clear();
    const int level = GameSettings::curLevel();
    const int setting = settingOf(level);
    int first = level;
    // The step limit matters when every level has the same setting, or when none has one and all
    // compare equal at -1. The walk may reach level 0, so the next line lifts it to 1.
    for (int steps = 0; first - 1 >= 0 && settingOf(first - 1) == setting && steps < kMaxWalk; ++steps) --first;
    first = std::max(first, 1);
    // One past the last level of the run: if levels 5 to 7 match, first is 5, end is 8 and three
    // markers are made.
    int end = level + 1;
    while (end < level + kMaxWalk + 1 && settingOf(end) == setting) ++end;
    firstLevel_ = first;
    Shop* shop = Shop::current();
    const GameSettings* cfg = GameSettings::config();
    const int maxCage = GameSettings::MaxCageAnimalLevel();
    const int moneyEvery = cfg ? cfg->fsMoneyItemLevels : 0;
    const int bonusEvery = cfg ? cfg->beesWindowShowLevelsRate : 0;
    // No bees offer window yet: bonus icons count from level -1.
    int bonusBase = -1;
    LevelMarker* base = levelMarkerBase_.get();
    for (int b = first; base && b < end; ++b) {
        wc::GameObject* go = wc::instantiate(*base->gameObject(), levelMarkersRt_->transform());
        go->setActive(true);
        LevelMarker* m = go->getComponent<LevelMarker>();
        if (!m) continue;
        if (b == level) m->setActiveState();
        else if (b < level) m->setCompletedState();
        if (shop) {
            // Counts from the last cage level: with maxCage 20 and moneyEvery 5, levels 25, 30 and
            // so on get money. Passed levels don't.
            const bool money = b >= level && b > maxCage + 1 && moneyEvery > 0 &&
                               ((b - maxCage - 1) % moneyEvery) + 1 == moneyEvery;
            const LevelsLockedItemData* e = shop->getLevelsLockedItemData(b);
            const bool cage = e && !money && b == e->lockLevel && !GameSettings::IsAnimalAvailable(e->itemName);
            if (cage) m->showCageIcon();
            if (money) m->showMoneyIcon();
            // With a rate of 5 and a strip from level 7, bonuses fall on 7, 12 and 17. A cage
            // level is passed over without moving the base, so the next level without a cage takes
            // the bonus.
            if (!cage && b - bonusBase >= bonusEvery) {
                m->setBonusIcon();
                bonusBase = b;
            }
        }
        levelMarkers_.emplace_back(m);
    }
    numLevels_ = end - first;
    if (wc::GameObject* row = levelMarkersRt_.get()) wc::RectTransform::of(row)->setWidth(markerWidth * float(numLevels_));
    wc::RectTransform::of(gameObject())->setWidth(markerWidth * float(numLevels_) + 2 * markersPadding);
    setIcon(leftIconImage_.get(), templateIndexOf(first));
    setIcon(rightIconImage_.get(), templateIndexOf(end));
}

void LevelsInfoProgress::hide() {
    // Set before the fade, so later updates don't start it again.
    hidden_ = true;
    wc::Ref<wc::GameObject> self(gameObject());
    CanvasGroups::fade(CanvasGroups::ensure(gameObject()), 0, 0.2f).onComplete([self] {
        if (self) wc::Engine::destroy(self.get());
    });
}

}  // namespace game
