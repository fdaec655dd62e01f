/*
 * Maps each value to one key of the preference store and supplies a default when the key is
 * absent: no report owed, 0 percent, 0 seconds, 0 revives. No setter asks for a save itself.
 */
#include "game/cycle/LevelCyclePrefs.h"

#include "engine/save/Prefs.h"
#include "game/cycle/GameController.h"

namespace game {
namespace {
// These strings name data already stored on devices: after a rename the old value is no longer
// found and the getter returns its default.
const char* const kNeedSend = "NeedSendLevelFinishEvent";
const char* const kProgress = "LevelProgressPercByEnemiesOnExit";
const char* const kTime = "LevelTimeOnExit";
const char* const kType = "LevelTypeOnExit";
const char* const kRevives = "CurNumRevives";
}  // namespace

bool LevelCyclePrefs::needSendLevelFinishEvent() { return wc::Prefs::getInt(kNeedSend, 0) == 1; }
void LevelCyclePrefs::setNeedSendLevelFinishEvent(bool need) { wc::Prefs::setInt(kNeedSend, need ? 1 : 0); }

int LevelCyclePrefs::progressPercOnExit() { return wc::Prefs::getInt(kProgress, 0); }
void LevelCyclePrefs::setProgressPercOnExit(int percent) { wc::Prefs::setInt(kProgress, percent); }

float LevelCyclePrefs::timeOnExit() { return wc::Prefs::getFloat(kTime, 0); }
void LevelCyclePrefs::setTimeOnExit(float seconds) { wc::Prefs::setFloat(kTime, seconds); }

// The default is an argument, so the current level type is worked out on every read, even when a
// stored one exists.
std::string LevelCyclePrefs::typeOnExit() { return wc::Prefs::getString(kType, GameController::GetAnaliticsLevelType()); }
void LevelCyclePrefs::setTypeOnExit(const std::string& type) { wc::Prefs::setString(kType, type); }

int LevelCyclePrefs::curNumRevives() { return wc::Prefs::getInt(kRevives, 0); }
void LevelCyclePrefs::setCurNumRevives(int n) { wc::Prefs::setInt(kRevives, n); }

}  // namespace game
