#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/save/Prefs.h"
#include "engine/save/SaveFile.h"
#include "game/cycle/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/hud/UIManager.h"

// The persistent counters of GameSettings and the save wipe.
namespace game {

// A stored level below 1 (a tampered save, a typed debug level) is level 1 for every
// reader (template, labels, analytics, the save-format rule) and is stored back as 1.
int GameSettings::curLevel() {
    int v = level_.get();
    if (v >= 1) return v;
    wc::Log::warn("stored level " + std::to_string(v) + " is below 1; level 1 is used and stored");
    level_.set(1);
    return 1;
}
void GameSettings::setCurLevel(int v) { level_.set(std::max(v, 1)); }
int GameSettings::numLevelsStart() { return numLevelsStart_.get(); }
void GameSettings::setNumLevelsStart(int v) { numLevelsStart_.set(v); }
void GameSettings::addLevelStart() { numLevelsStart_.add(1); }
int GameSettings::NumCoins() { return coins_.get(); }
void GameSettings::setNumCoins(int v) { coins_.set(v); }
int GameSettings::NumKeys() { return keys_.get(); }
void GameSettings::setNumKeys(int v) { keys_.set(v); }

bool GameSettings::UsesVaultsaveSaves() {
    static const std::string key = "UsesVaultsaveSaves";
    if (formatFlag_ == -1) {
        if (wc::Prefs::hasKey(key)) {
            formatFlag_ = wc::Prefs::getInt(key, 0);
        } else {
            formatFlag_ = curLevel() != 1 ? 1 : 0;
            wc::Prefs::setInt(key, formatFlag_);
        }
    }
    return formatFlag_ == 1;
}

void GameSettings::AddCoins(int num) { coins_.add(num, 0); }

void GameSettings::RemoveCoins(int num) { AddCoins(-num); }

void GameSettings::AddKeys(int num) {
    keys_.add(num);
    if (UIManager* ui = UIManager::current()) ui->updateKeys();
}

void GameSettings::RemoveKey() {
    keys_.add(-1);
    if (UIManager* ui = UIManager::current()) ui->updateKeys();
}

void GameSettings::addLevelComplete() {
    curLevel();  // a level below 1 is stored as 1 before it is counted on
    level_.add(1);
}

void GameSettings::GotoLevel(int level) {
    if (!active()) return;
    setCurLevel(level);
    if (GameController* gc = GameController::current()) gc->restart(true);
}

void GameSettings::wipeSaves() {
    wc::Prefs::deleteAll();
    wc::SaveFile::deleteFile();
}

}  // namespace game
