/*
 * Checks what happens when a level starts: queued callbacks run, counters and analytics events are
 * written, and the level string, level type and explosion effect follow the loaded level.
 * Callbacks are registered through GameController but drained by GameStartCallbacks, which the
 * first test calls directly without loading a level. The other tests load a scene called Level
 * first, because they need a live controller, and then move time on with the stepping helpers of
 * CycleTest.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/save/Prefs.h"
#include "game/cycle/GameController.h"
#include "game/cycle/GameStartCallbacks.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

class GameStartTest : public CycleTest {};

TEST_F(GameStartTest, QueuedActionsOfDestroyedOwnersAreSkippedTheRestRunOnceInOrder) {
    std::string ran;
    wc::GameObject* kept = wc::GameObject::create("Kept");
    wc::GameObject* gone = wc::GameObject::create("Gone");
    GameController::AddOnGameStartedCallback([&] { ran += "a"; }, kept);
    GameController::AddOnGameStartedCallback([&] { ran += "b"; }, gone);
    GameController::AddOnGameStartedCallback([&] { ran += "c"; });
    GameController::AddOnGameStartedCallback(nullptr);
    // The owner dies while its callback is still queued, so "b" is dropped; "c" has no owner and
    // runs regardless, and the null callback is passed over. The second runAll must add nothing,
    // or the string would read "acac".
    wc::Engine::destroyImmediate(gone);
    GameStartCallbacks::runAll();
    GameStartCallbacks::runAll();
    EXPECT_EQ(ran, "ac");
    EXPECT_EQ(GameStartCallbacks::count(), 0);
}

TEST_F(GameStartTest, StartingCountsTheLevelReportsItAndRunsOncePerLoad) {
    addScene("Level", levelRoots());
    loadNow("Level");
    step(2);
    int calls = 0;
    GameController::AddOnGameStartedCallback([&] { ++calls; });
    stepSeconds(1);
    GameController::StartGame();
    // The second start must change nothing: one callback run, one level counted and one
    // level_start event.
    GameController::StartGame();
    EXPECT_TRUE(GameController::GameStarted);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(wc::Prefs::getInt("NumLevelsStart", 0), 1);
    EXPECT_EQ(wc::Prefs::getInt("NeedSendLevelFinishEvent", 0), 1);
    EXPECT_NEAR(GameController::current()->levelStartTime, wc::Time::realtimeSinceStartup(), 1e-4);
    auto starts = events("level_start");
    ASSERT_EQ(starts.size(), 1u);
    std::vector<std::string> keys;
    for (auto& [k, v] : starts[0]["params"].items()) keys.push_back(k);
    // The keys are compared as a sequence, so a missing, extra or reordered parameter fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"level_number", "level_name", "level_count", "level_loop", "level_type"}));
    EXPECT_EQ(starts[0]["params"]["level_count"], 1);
    EXPECT_EQ(starts[0]["params"]["level_type"], "normal_mode");
    EXPECT_EQ(progressions().back(), "start:LEVEL1");
}

TEST_F(GameStartTest, TheLevelStringAndTypeFollowTheLevelAndTheMode) {
    wc::Prefs::setInt("Level", 12);
    addScene("Level", levelRoots());
    loadNow("Level");
    EXPECT_EQ(GameController::getLevelStr(), "LEVEL12");
    EXPECT_EQ(GameController::GetAnaliticsLevelType(), "normal_mode");
    GameController::IsBeeMode = true;
    EXPECT_EQ(GameController::GetAnaliticsLevelType(), "bee_mode");
}

TEST_F(GameStartTest, TheExplosionTemplateIsHiddenAndClonedForTwoSeconds) {
    addScene("Level", levelRoots());
    loadNow("Level");
    wc::GameObject* base = wc::GameObject::find("ExplosionVFX");
    EXPECT_EQ(base, nullptr);  // hidden: find sees active objects only
    GameController::ShowExplosionVFXAtPos({1, 2, 3});
    wc::GameObject* vfx = wc::GameObject::find("ExplosionVFX(Clone)");
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(vfx->transform()->position(), wc::Vec3(1, 2, 3));
    wc::Ref<wc::GameObject> ref(vfx);
    // Checks at 1.9 and 2.1 seconds bracket the two-second life; the Ref turns false once the
    // clone is destroyed.
    stepSeconds(1.9f);
    EXPECT_TRUE(ref);
    stepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game::test
