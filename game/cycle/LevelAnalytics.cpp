/*
 * Builds and sends the start and finish events of a level. A live finish takes its result,
 * progress and start time from the caller, while a game-closed finish reads stored values from
 * LevelCyclePrefs. Both go through finishParams and sendFinish, so they carry the same set of
 * keys.
 */
#include "game/cycle/LevelAnalytics.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/cycle/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/cycle/LevelCyclePrefs.h"

namespace game {
namespace {

const char* resultName(LevelAnalytics::Result r) {
    switch (r) {
        case LevelAnalytics::Result::Win: return "win";
        case LevelAnalytics::Result::Lose: return "lose";
        case LevelAnalytics::Result::Restart: return "restart";
    }
    // Reached only by a value outside the three named results.
    return "";
}

// Level number, name, count, loop and revives are read at the moment of sending, so a game-closed
// report carries their present values beside the stored progress, time and type.
wc::AnalyticsParams finishParams(const std::string& result, int progress, wc::AnalyticsValue time,
                                 const std::string& levelType) {
    return {{"level_number", GameSettings::curLevel()},  {"result", result},
            {"level_name", GameSettings::GetLevelStrEventra()}, {"level_count", GameSettings::numLevelsStart()},
            {"level_loop", GameSettings::LevelsLoops()},   {"progress", progress},
            {"time", std::move(time)},                     {"level_type", levelType},
            {"continue", LevelCyclePrefs::curNumRevives()}};
}

void sendFinish(const wc::AnalyticsParams& params) {
    wc::Services::events().event("level_finish", params);
    wc::Services::events().flush();
}

}  // namespace

// The start count comes from the caller here, whereas finishParams reads numLevelsStart itself.
void LevelAnalytics::reportStart(int levelCount) {
    wc::Services::progression().start(GameController::getLevelStr());
    wc::Services::events().event("level_start", {{"level_number", GameSettings::curLevel()},
                                                 {"level_name", GameSettings::GetLevelStrEventra()},
                                                 {"level_count", levelCount},
                                                 {"level_loop", GameSettings::LevelsLoops()},
                                                 {"level_type", GameController::GetAnaliticsLevelType()}});
    wc::Services::events().flush();
}

void LevelAnalytics::reportFinish(Result result, int progress, float levelStartTime) {
    if (result == Result::Win) wc::Services::progression().complete(GameController::getLevelStr());
    else wc::Services::progression().fail(GameController::getLevelStr());
    // Rounded down: a level that lasted 12.9 seconds is reported as 12.
    int seconds = int(std::floor(wc::Time::realtimeSinceStartup() - levelStartTime));
    sendFinish(finishParams(resultName(result), progress, seconds, GameController::GetAnaliticsLevelType()));
}

void LevelAnalytics::reportGameClosed() {
    // The time goes out as a double here and as an int from reportFinish; finishParams takes an
    // AnalyticsValue to accept both.
    sendFinish(finishParams("game_closed", LevelCyclePrefs::progressPercOnExit(), double(LevelCyclePrefs::timeOnExit()),
                            LevelCyclePrefs::typeOnExit()));
}

}  // namespace game
