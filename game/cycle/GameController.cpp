/*
 * Drives one level from load to reload. onCreate publishes the instance, onStart prepares the
 * level, StartGame runs the queued actions, and onWin or onFail ends play. A win goes through the
 * rating and bonus windows to the complete screen, a loss to the revive offer or the fail screen,
 * and a restart fades into a reload of the active scene. Statics carry modes and counters across
 * reloads. Delayed steps hold a Ref or look up current_ when they fire, because the level may be
 * gone by then.
 */
#include "game/cycle/GameController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/save/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/EnemiesTruck.h"
#include "game/characters/RamEnemy.h"
#include "game/services/APIManager.h"
#include "game/services/AudioManager.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "game/cycle/GameStartCallbacks.h"
#include "game/cycle/LevelAnalytics.h"
#include "game/cycle/LevelCyclePrefs.h"
#include "game/hud/UIManager.h"
#include "game/economy/BonusWindowController.h"
#include "game/economy/ShopTutorial.h"
#include "game/level/ActionZone.h"
#include "game/level/ActionsZonesManager.h"
#include "game/level/ChasingMode.h"
#include "game/level/Dynamite.h"
#include "game/level/FinalMode.h"
#include "game/player/AnimalButton.h"
#include "game/player/BeesGunAnimalButton.h"
#include "game/player/Player.h"
#include "game/player/PlayerKillerBase.h"
#include "game/screens/ActivePowerUpUI.h"
#include "game/screens/AnimalLevelsProgressBar.h"
#include "game/screens/CanvasGroups.h"
#include "game/screens/FailScreen.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/PowerUpBonusVFX.h"
#include "game/screens/RateUsWindow.h"
#include "game/screens/ReviveScreen.h"

namespace game {
namespace {

// Used both for the total at the level's start and for the current value, so the two sides of the
// completion percentage follow the same rule.
int countAliveEnemies() {
    int n = 0;
    for (Character* c : Character::allChars())
        if (c->gameObject()->activeInHierarchy() && !c->isDead && !c->isGood) ++n;
    return n;
}

// A delayed step of the level: on real time, and dropped with the level's tweens.
void later(float seconds, std::function<void()> step) { wc::Tweens::delayedCall(seconds, std::move(step)); }

}  // namespace

// --- statics ---

int GameController::NumElapsedFrames() { return current_ ? current_->numElapsedFrames_ : 0; }

bool GameController::IsPowerUpActive() { return current_ && current_->isPowerUpActive; }

void GameController::AddOnGameStartedCallback(std::function<void()> callback, const wc::Object* owner) {
    GameStartCallbacks::add(std::move(callback), owner);
}

std::string GameController::getLevelStr() { return "LEVEL" + std::to_string(GameSettings::curLevel()); }

// Bee mode wins when a chasing level is played in bee mode.
std::string GameController::GetAnaliticsLevelType() {
    if (IsBeeMode) return "bee_mode";
    if (ChasingMode::IsActive()) return "chasing_mode";
    return "normal_mode";
}

void GameController::StartGame() {
    // Later calls do nothing until the next controller's onCreate clears the flag. It is set
    // before the callbacks run, so one that calls StartGame again returns here.
    if (GameStarted) return;
    GameStarted = true;
    GameStartCallbacks::runAll();
    GameController* c = current_.get();
    // The level clock starts after the queued actions, so their running time is not counted.
    if (c) c->levelStartTime = wc::Time::realtimeSinceStartup();
    // The line is on disk before the counter it reports is saved: a kill between the two
    // leaves a start reported and not counted, never one counted and not reported.
    int count = GameSettings::numLevelsStart();
    // Reports the number this start is about to get: with 4 starts saved it sends 5. The INT_MAX
    // test avoids signed overflow.
    LevelAnalytics::reportStart(count < INT_MAX ? count + 1 : count);
    GameSettings::addLevelStart();
    LevelCyclePrefs::setNeedSendLevelFinishEvent(true);
    if (!GameSettings::IsForcedBeesLevel(GameSettings::CurOriginalLevelIdx())) return;
    // On a forced bees level the choice is made for the player: the active Special button is
    // selected and the other active ones are hidden. The loop walks its own vector, so changes to
    // the registered buttons cannot disturb it.
    std::vector<AnimalButton*> buttons = AnimalButton::allAnimalButtons();
    for (AnimalButton* b : buttons) {
        if (!b || !b->gameObject()->activeSelf()) continue;
        if (b->animalType == AnimalType::Special) AnimalButton::OnAnimalBtnSelected(b);
        else b->gameObject()->setActive(false);
    }
}

void GameController::OnCancelRevive() {
    later(0.4f, [] {
        if (GameController* c = current_.get()) c->continueOnFail();
    });
}

void GameController::Revive() {
    if (GameController* c = current_.get()) c->revive();
}

void GameController::OnNewAnimalPopupGotAnimal() { AnimalButton::UpdateButtons(true); }

void GameController::ShowExplosionVFXAtPos(const wc::Vec3& vfxPos) {
    // The scene's explosion object, kept inactive by onCreate, serves as the pattern. The copy is
    // placed before it is switched on, and the Ref covers a copy that is destroyed before its two
    // seconds are over.
    wc::GameObject* base = baseExplosionVFX_.get();
    if (!base) return;
    wc::GameObject* vfx = wc::instantiate(*base);
    if (!vfx) return;
    vfx->transform()->setPosition(vfxPos);
    vfx->setActive(true);
    wc::Ref<wc::GameObject> ref(vfx);
    later(2.f, [ref] {
        if (ref) wc::Engine::destroy(ref.get());
    });
}

void GameController::resetStatics() {
    current_.reset();
    GameStarted = false;
    IsRestartedLevel = false;
    LeftNumBeeModeLevels = 0;
    IsBeeMode = false;
    numPowerUpLevelsLeft = 0;
    baseExplosionVFX_.reset();
    checkedRunSendLevelFisnishEvent_ = false;
    // Restoring these two flags lets the next run do its late report and its memory collection
    // again.
    isFirstRun_ = true;
    GameStartCallbacks::reset();
}

// --- lifecycle ---

void GameController::onCreate() {
    current_ = this;
    // The static survives the reload, so without this StartGame would return at once on each level
    // after the first.
    GameStarted = false;
    baseExplosionVFX_ = GameObjectHelper::getSceneObjectByName("ExplosionVFX");
    if (baseExplosionVFX_) baseExplosionVFX_->setActive(false);
    Dynamite::OnExplosionsEnd();
}

void GameController::onStart() {
    // The routine waits for the end of the frame, so its work comes after init even though it is
    // started first.
    startRoutine(endOfFirstFrame());
    init();
    GameSettings::SaveAnimalsData();
}

void GameController::init() {
    if (inited_) return;
    inited_ = true;
    // Finds the first opening level not below the current one; the list has to be ascending. With
    // 3, 7, 12 and level 5 the bar spans 4 to 7, while level 2 gives 1 to 3. Past the last entry
    // Init is not called.
    const std::vector<int>& openLevels = GameSettings::AnimalOpenLevels();
    int level = GameSettings::curLevel();
    for (size_t i = 0; i < openLevels.size(); ++i) {
        if (openLevels[i] < level) continue;
        AnimalLevelsProgressBar::Init(i == 0 ? 1 : openLevels[i - 1] + 1, openLevels[i]);
        break;
    }
    AnimalButton::UpdateButtons(false);
    countBeeModeLevel();
    // The bees button stays in the run-long bar after a bee-mode level.
    if (!IsBeeMode) BeesGunAnimalButton::LeaveBar();
    AudioManager::OnLevelLoaded();
}

wc::Routine GameController::endOfFirstFrame() {
    co_await wc::wait::endOfFrame();
    // A flag still set on the run's first level means that the previous run started a level and
    // never reported its end. Until the check is marked done, writeExitValues leaves the stored
    // exit values alone, so the previous run's are still in place here.
    if (!checkedRunSendLevelFisnishEvent_ && LevelCyclePrefs::needSendLevelFinishEvent()) {
        LevelAnalytics::reportGameClosed();
        LevelCyclePrefs::setNeedSendLevelFinishEvent(false);
    }
    checkedRunSendLevelFisnishEvent_ = true;
    if (IsBeeMode) initBeeMode();
    // Taken once, after the bee-mode set-up, and used as the divisor for the rest of the level.
    initNumEnemies_ = countAliveEnemies();
    if (isFirstRun_) {
        isFirstRun_ = false;
        wc::Application::collectMemory();
    }
}

void GameController::onLateUpdate() {
    ++numElapsedFrames_;
    if (powerUpActivateChecked_) return;
    // Marked before the call, so the power-up is considered once per level, in its first late
    // update.
    powerUpActivateChecked_ = true;
    if (numPowerUpLevelsLeft > 0) activatePowerUp();
}

void GameController::onPause(bool) { writeExitValues(); }

void GameController::onQuit() { writeExitValues(); }

void GameController::writeExitValues() {
    if (checkedRunSendLevelFisnishEvent_) {
        LevelCyclePrefs::setProgressPercOnExit(int(std::floor(getLevelCompletePercByEnemies())));
        LevelCyclePrefs::setTimeOnExit(std::floor(wc::Time::realtimeSinceStartup() - levelStartTime));
        LevelCyclePrefs::setTypeOnExit(GetAnaliticsLevelType());
    }
    wc::Prefs::save();
}

void GameController::onDestroy() {
    // No delayed step of this level may fire after its reload.
    wc::Tweens::killAll(false);
}

float GameController::getLevelCompletePercByEnemies() const {
    // With 8 enemies counted and 6 alive the result is 25. A level that counted none gives 0
    // instead of dividing by zero.
    if (initNumEnemies_ <= 0) return 0;
    return (1.f - float(countAliveEnemies()) / float(initNumEnemies_)) * 100.f;
}

void GameController::updateShopItems() {
    if (Player* p = Player::current()) p->initAnimalsPrefabs();
    // The argument is false through the first five late updates and true from the sixth on.
    AnimalButton::UpdateButtons(numElapsedFrames_ > 5);
}

// --- win ---

void GameController::onWin(float winFSDelay) {
    // onFail tests the same flag and a restart sets it, so the first outcome stands; only revive
    // opens the level again.
    if (gameFinished) return;
    gameFinished = true;
    isWin = true;
    LevelAnalytics::reportFinish(LevelAnalytics::Result::Win, 100, levelStartTime);
    LevelCyclePrefs::setNeedSendLevelFinishEvent(false);
    LevelCyclePrefs::setCurNumRevives(0);
    if (UIManager* ui = UIManager::current()) ui->onGameFinished(true);
    std::vector<AnimalButton*> buttons = AnimalButton::allAnimalButtons();
    for (AnimalButton* b : buttons)
        if (b && b->gameObject()->activeSelf()) b->gameObject()->setActive(false);
    LevelCompleteScreen2::addColectedDiamonds(levelReward());
    ShopTutorial::OnLevelComplete();
    // Judged on the won level's number, before it advances.
    bool rateUsDue = RateUsWindow::current() && RateUsWindow::needToShow();
    GameSettings::addLevelComplete();
    if (!rateUsDue) {
        // A delay of 1 s becomes 1.3 s on this path; the rating path uses a fixed 0.3 s after the
        // window calls back.
        continueWin(winFSDelay * 1.3f);
        return;
    }
    RateUsWindow* w = RateUsWindow::current();
    wc::Ref<GameController> self(this);
    later(w ? w->showDelay : 0.f, [self] {
        if (!self) return;
        // A window gone by now would never call back: go on without it.
        if (!RateUsWindow::current()) {
            self->continueWin(0.3f);
            return;
        }
        // The window outlives the level: its callback must not reach a reloaded one.
        RateUsWindow::Show([self] {
            if (self) self->continueWin(0.3f);
        });
    });
}

int GameController::levelReward() const {
    float r = GameSettings::config() ? GameSettings::config()->LEVELS_NUM_DIAMONDS.getRandValue() : 0.f;
    // The random amount is multiplied by the enemy patterns in chasing mode, otherwise by the
    // zones, and rounded down. A draw of 10.5 with three zones gives 31, to which the final mode's
    // money is added. Without settings the draw counts as 0.
    if (ChasingMode::IsActive()) return int(std::floor(r * float(ChasingMode::current()->numEnemiesPatterns())));
    return int(std::floor(r * float(ActionZone::allZones().size()))) + FinalMode::NumMoneyCollected();
}

void GameController::continueWin(float winFSDelay) {
    wc::Ref<GameController> self(this);
    later(winFSDelay, [self] {
        if (!self) return;
        BonusWindowController* bonus = BonusWindowController::current();
        // With three keys or more the bonus window comes first, and the flow resumes through
        // onBonusWindowClose. Otherwise the complete screen follows directly.
        if (GameSettings::NumKeys() >= 3 && bonus) bonus->activate(true);
        else self->gotoCompleteScreen();
    });
}

void GameController::onBonusWindowClose() {
    wc::Ref<GameController> self(this);
    later(0.3f, [self] {
        if (self) self->gotoCompleteScreen();
    });
}

void GameController::gotoCompleteScreen() {
    // Without the screen nobody would leave the level: reload for the next one.
    if (!LevelCompleteScreen2::current()) {
        onFSClose();
        return;
    }
    LevelCompleteScreen2::Activate(true, nullptr);
}

void GameController::onFSClose() {
    IsRestartedLevel = false;
    // Stops the complete screen from taking further taps while the fade covers it.
    if (LevelCompleteScreen2* s = LevelCompleteScreen2::current()) CanvasGroups::ensure(s->gameObject())->setBlocksRaycasts(false);
    // False because the win has already been reported; true would add a restart report for the
    // same level.
    restart(false);
}

// --- loss and revive ---

void GameController::onFail() {
    if (gameFinished) return;
    gameFinished = true;
    isWin = false;
    if (UIManager* ui = UIManager::current()) ui->onGameFinished(false);
    // A ready advertisement with no revive screen to offer it goes straight on.
    if (APIManager::IsRewardedAdReady() && ReviveScreen::current()) {
        // The loss is not reported yet. Declining leads through OnCancelRevive to continueOnFail,
        // which reports it, while accepting leads to revive and the level goes on.
        ReviveScreen::Activate();
        return;
    }
    continueOnFail();
}

void GameController::continueOnFail() {
    LevelAnalytics::reportFinish(LevelAnalytics::Result::Lose, int(std::floor(getLevelCompletePercByEnemies())),
                                 levelStartTime);
    LevelCyclePrefs::setNeedSendLevelFinishEvent(false);
    FailScreen::Activate(true, nullptr);
}

void GameController::revive() {
    // Lets the revived level be won or lost again; otherwise onWin and onFail would return at
    // once.
    gameFinished = false;
    if (UIManager* ui = UIManager::current()) ui->onRevive();
    if (ActionZone* z = ActionsZonesManager::curZone()) z->unfreezeCharacters();
    LevelCyclePrefs::setCurNumRevives(LevelCyclePrefs::curNumRevives() + 1);
    if (isPowerUpActive) {
        ActivePowerUpUI::Activate();
        PowerUpBonusVFX::Activate();
    }
    if (!Player::current() || !GameSettings::config()) {
        wc::Log::error("revive: no player or no settings; the threats around the player stay");
        return;
    }
    // Runs before the player's own revive, so that the player does not come back among the enemies
    // that ended the attempt.
    clearThreatsAroundPlayer();
    Player::current()->onRevive();
}

void GameController::clearThreatsAroundPlayer() {
    // Both the settings and the player are dereferenced unchecked here; revive tests them before
    // calling.
    const GameSettings& s = *GameSettings::config();
    const float r = s.reviveKillRadius;
    const wc::Vec3 p = Player::current()->transform()->position();
    // A local copy, because killing and destroying characters may change the registered list
    // during the loops.
    std::vector<Character*> chars = Character::allChars();
    if (ChasingMode::IsActive()) {
        // A plain signed z difference against the squared radius: it reaches r * r metres
        // behind the player (who rides toward -z) and everything ahead of him.
        std::vector<EnemiesTruck*> trucks;
        for (Character* c : chars) {
            if (c->isGood || c->isBeingDestroyed()) continue;
            // With a radius of 3 the limit is 9: a difference of 8.9 or of -50 is cleared, one of
            // 9 is spared.
            if (c->hipsPos().z - p.z >= r * r) continue;
            c->kill();
            if (EnemiesTruck* t = c->gameObject()->getComponentInParent<EnemiesTruck>())
                if (std::find(trucks.begin(), trucks.end(), t) == trucks.end()) trucks.push_back(t);
            wc::Engine::destroy(c->gameObject());
        }
        // Trucks go after the loop, once each. Their characters sit below them in the hierarchy,
        // so destroying a truck earlier could take away characters the loop has yet to visit.
        for (EnemiesTruck* t : trucks) wc::Engine::destroy(t->gameObject());
    } else {
        for (Character* c : chars) {
            if (c->isDead || c->isGood) continue;
            wc::Vec3 d = c->hipsPos() - p;
            // Compares squared lengths over all three axes: with a radius of 3, a character 2 m
            // away gives 4 against 9 and is killed.
            if (glm::dot(d, d) < r * r) c->kill();
        }
    }
    PlayerKillerBase::RemoveInRadius(p, s.reviveRemovePlayerKillersRadius);
    RamEnemy::RemoveInRadius(p, r);
}

// --- restart ---

void GameController::restart(bool isIngameRestart) {
    if (isIngameRestart) IsRestartedLevel = true;
    releaseRestart(isIngameRestart);
}

void GameController::releaseRestart(bool isIngameRestart) {
    // Never cleared on this instance, since the reload brings a new controller. A second tap
    // during the fade thus neither reports nor reloads again.
    if (isSceneChanging_) return;
    isSceneChanging_ = true;
    // Keeps a late kill or hit from deciding the level while the screen fades.
    gameFinished = true;
    if (isIngameRestart) {
        // Reported before the fade, while the enemies behind the percentage are still in the
        // scene.
        LevelAnalytics::reportFinish(LevelAnalytics::Result::Restart, int(std::floor(getLevelCompletePercByEnemies())),
                                     levelStartTime);
        LevelCyclePrefs::setNeedSendLevelFinishEvent(false);
    }
    wc::Scene* active = wc::SceneManager::activeScene();
    FadeEffectSceneLoad::Fade(active ? active->name() : std::string(), wc::Color(0, 0, 0, 1), 2.f);
    // Workers read the next build's scene and level while the screen fades.
    if (active) wc::SceneManager::readAhead(wc::SceneManager::buildIndexByName(active->name()));
    // After a win the level number has already advanced in onWin, so this path belongs to the next
    // level; after a loss or restart it is the same level's.
    wc::Assets::loadAhead<wc::Template>(GameSettings::CurLevelTemplatePath());
}

}  // namespace game
