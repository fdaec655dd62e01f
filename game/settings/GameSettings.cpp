/*
 * Prepares the persistent settings once a run and the current level at each load of the main
 * scene. The first object claims instance_ and runs firstInit, which records the scene's look and
 * readies the roster, the forced bee levels and the sting copy. Every onCreate, a duplicate's
 * included, then has the persistent object run initLevel, which builds the level from its template
 * and lays the theme over the recorded look.
 */
#include "game/settings/GameSettings.h"

#include <cstdlib>
#include <sstream>

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/settings/AnimalRoster.h"
#include "game/economy/Shop.h"
#include "game/level/LevelObject.h"

namespace game {

void GameSettings::resetStatics() {
    instance_.reset();
    isFirstRun_ = true;
    isCageLevel_ = false;
    level_.forget();
    numLevelsStart_.forget();
    coins_.forget();
    keys_.forget();
    formatFlag_ = -1;
}

void GameSettings::onCreate() {
    if (!instance_) {
        wc::Application::setTargetFrameRate(60);
        // This has to come before firstInit reads the level and the roster, since values already
        // in memory outlive a wipe.
        if (CLEAR_SAVES) wipeSaves();
        instance_.reset(this);
        gameObject()->markPersistent();
    } else {
        wc::Engine::destroy(gameObject());
    }
    if (isFirstRun_) {
        isFirstRun_ = false;
        firstInit();
    }
    wc::Time::setTimeScale(1);
    instance_->initLevel();
}

void GameSettings::onPause(bool paused) {
    // A duplicate may still get this call, and only the persistent object should cause a save.
    if (paused && this == instance_.get()) SaveAnimalsData();
}

void GameSettings::onQuit() {
    if (this == instance_.get()) SaveAnimalsData();
}

void GameSettings::firstInit() {
    wc::Tweens::setCapacity(200, 150);
    // Taken before any theme is applied, so each later restore returns to the look the scene came
    // with.
    snapshot_ = LevelTheme::take();
    initRoster();
    parseForcedBeesLevels();
    makeBeesStingsBase();
}

void GameSettings::initRoster() {
    // Bad ids go first because saved progress is matched by id, and the scene's own availability
    // is settled before that progress is laid over it.
    AnimalRoster::rejectUnpackableIds(animalsData);
    AnimalRoster::applyAvailabilityRule(animalsData);
    LoadAnimalsData();
    // Ids are copied out first, so the loop does not depend on what a rescue does to the roster.
    // At level 5 a cage animal of level 4 is rescued here, one of level 5 is not.
    std::vector<std::string> passedCages;
    for (auto& d : animalsData)
        if (d.hasCageOnLevel && d.level < curLevel()) passedCages.push_back(d.animalID);
    for (auto& id : passedCages) OnAnimalRescue(id);
}

void GameSettings::parseForcedBeesLevels() {
    if (beesModeForcedLevels.empty()) return;
    std::stringstream in(beesModeForcedLevels);
    std::string piece;
    while (std::getline(in, piece, ',')) {
        size_t a = piece.find_first_not_of(" \t\r\n");
        size_t b = piece.find_last_not_of(" \t\r\n");
        if (a == std::string::npos) continue;
        std::string t = piece.substr(a, b - a + 1);
        char* end = nullptr;
        long v = std::strtol(t.c_str(), &end, 10);
        // The whole piece must be a number: "3, x4,7" yields 3 and 7.
        if (end && *end == '\0') beesModeForcedLevelsHashSet.insert(int(v));
    }
}

// Bee mode copies its sting marks from this hidden, persistent copy.
void GameSettings::makeBeesStingsBase() {
    wc::Template* tpl = beesStingsCloneBasePrefab.get();
    if (!tpl) return;
    wc::GameObject* copy = wc::instantiate(*tpl);
    if (!copy) return;
    wc::Animator* animator = copy->getComponentInChildren<wc::Animator>();
    copy->setName("BeesStingsObjAnimatorBASE");
    if (!animator) return;
    beesStingsObjAnimator_.reset(animator);
    // The search goes upwards from the animator, as the Character may sit on a parent.
    if (Character* c = animator->gameObject()->getComponentInParent<Character>()) wc::Engine::destroy(c);
    copy->transform()->setPosition({-10000, 0, 0});
    copy->markPersistent();
    // Kinematic bodies ignore gravity and forces, so the copy stays where it was parked.
    for (wc::Rigidbody* body : copy->getComponentsInChildren<wc::Rigidbody>(true)) body->setKinematic(true);
}

wc::Animator* GameSettings::beesStingsObjAnimator() const { return beesStingsObjAnimator_.get(); }

void GameSettings::initLevel() {
    removeDesignersLevels();
    // Computed before the early return, so the cage flag is up to date even without level
    // templates.
    isCageLevel_ = computeIsCageLevel();
    if (levelsPrefabsPaths.empty()) return;
    loadLevelTemplate();
    // Runs even if the template failed to load, so the previous level's theme does not linger. A
    // level whose settingsID matches no theme keeps this plain look.
    LevelTheme::restore(snapshot_);
    if (curLevelObject_) applyTheme();
}

void GameSettings::removeDesignersLevels() {
    wc::Scene* scene = wc::SceneManager::activeScene();
    // Roots are gathered first, because destroying one at once would shift the indexes still to be
    // visited.
    std::vector<wc::GameObject*> doomed;
    for (int i = 0; scene && i < scene->rootCount(); ++i) {
        LevelObject* lo = scene->root(i)->getComponent<LevelObject>();
        if (lo && !lo->isRuntime) doomed.push_back(scene->root(i));
    }
    for (wc::GameObject* go : doomed) wc::Engine::destroyImmediate(go);
}

bool GameSettings::computeIsCageLevel() const {
    const int level = curLevel();
    if (MaxCageAnimalLevel() < level) return false;
    Shop* shop = Shop::current();
    if (!shop) return false;
    const LevelsLockedItemData* locked = shop->getLevelsLockedItemData(level);
    // A record alone is not enough; its lockLevel must be this very level.
    return locked && locked->lockLevel == level;
}

void GameSettings::loadLevelTemplate() {
    // Cleared first, so a failed load leaves null and initLevel skips the theme.
    curLevelObject_.reset();
    // With 10 templates, level 12 gives (12 - 1) % 10 = 1, the second path, kept below as 2. The
    // caller has ruled out an empty list, which would mean a modulo by zero.
    const size_t index = LevelTemplateIndex(curLevel(), levelsPrefabsPaths.size());
    auto tpl = wc::Assets::loadTemplate(levelsPrefabsPaths[index]);
    if (!tpl) return;
    wc::GameObject* copy = wc::instantiate(*tpl);
    LevelObject* lo = copy ? copy->getComponent<LevelObject>() : nullptr;
    if (!lo) {
        wc::Log::error("level template \"" + levelsPrefabsPaths[index] + "\" has no LevelObject at its root");
        if (copy) wc::Engine::destroyImmediate(copy);
        return;
    }
    curOriginalLevelIdx_ = int(index) + 1;
    // Without this mark removeDesignersLevels would take the level for one placed in the scene and
    // destroy it.
    lo->isRuntime = true;
    copy->setActive(true);
    curLevelObject_.reset(lo);
}

const SettingConfig* GameSettings::themeById(int id) const {
    for (auto& t : settingsConfig)
        if (t.settingID == id) return &t;
    return nullptr;
}

void GameSettings::applyTheme() {
    if (settingsConfig.empty()) return;
    const SettingConfig* theme = themeById(curLevelObject_->settingsID);
    if (theme) LevelTheme::apply(*theme);
}

}  // namespace game
