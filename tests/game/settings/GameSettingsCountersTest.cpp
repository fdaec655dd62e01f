/*
 * Covers the counters for level, coins, keys and level starts. They are read from the preferences
 * once, cached for the run and written through on change. Tests therefore write preferences
 * directly to stage an old install, and call newRun() when a cached value has to be read again.
 * The choice of save format is made on the first query and stored as well.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/save/Prefs.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

class GameSettingsCountersTest : public GameCoreTest {};

TEST_F(GameSettingsCountersTest, FreshInstallDefaultsAndDecidesThePreferenceFormat) {
    EXPECT_EQ(GameSettings::curLevel(), 1);
    EXPECT_EQ(GameSettings::NumCoins(), 0);
    EXPECT_EQ(GameSettings::NumKeys(), 0);
    EXPECT_EQ(GameSettings::numLevelsStart(), 0);
    EXPECT_FALSE(GameSettings::UsesVaultsaveSaves());
    // The fallback -1 tells a stored 0 from a missing key: the query above has written its answer.
    EXPECT_EQ(wc::Prefs::getInt("UsesVaultsaveSaves", -1), 0);
}

TEST_F(GameSettingsCountersTest, AnInstallPastLevelOneUsesTheSaveFileFromThenOn) {
    wc::Prefs::setInt("Level", 7);
    EXPECT_TRUE(GameSettings::UsesVaultsaveSaves());
    EXPECT_EQ(wc::Prefs::getInt("UsesVaultsaveSaves", -1), 1);
    // Level 1 would now give false if the rule ran again; the stored answer wins.
    GameSettings::setCurLevel(1);
    newRun();
    EXPECT_TRUE(GameSettings::UsesVaultsaveSaves());  // decided once, not again
}

TEST_F(GameSettingsCountersTest, CoinsClampAtZeroKeysDoNot) {
    GameSettings::setNumCoins(30);
    // 30 - 50 would be -20, so the balance stops at 0. Keys have no such floor: 0 - 1 gives -1,
    // and adding 4 gives 3.
    GameSettings::AddCoins(-50);
    EXPECT_EQ(GameSettings::NumCoins(), 0);
    GameSettings::setNumCoins(5);
    GameSettings::RemoveCoins(10);
    EXPECT_EQ(GameSettings::NumCoins(), 0);
    GameSettings::AddCoins(12);
    EXPECT_EQ(GameSettings::NumCoins(), 12);

    GameSettings::RemoveKey();
    EXPECT_EQ(GameSettings::NumKeys(), -1);
    GameSettings::AddKeys(4);
    EXPECT_EQ(GameSettings::NumKeys(), 3);
}

TEST_F(GameSettingsCountersTest, CountersAtTheEdgesOfTheRangeStayThere) {
    // A tampered save can hold any int; a counter never wraps to the other end.
    struct Case {
        const char* key;
        int stored;
        // A plain function pointer suffices because the lambdas below capture nothing.
        void (*change)();
        int expected;
    };
    const Case cases[] = {
        {"Level", INT_MAX, [] { GameSettings::addLevelComplete(); }, INT_MAX},
        {"NumLevelsStart", INT_MAX, [] { GameSettings::addLevelStart(); }, INT_MAX},
        {"NumCoins", INT_MAX, [] { GameSettings::AddCoins(5); }, INT_MAX},
        {"NumKeys", INT_MAX, [] { GameSettings::AddKeys(1); }, INT_MAX},
        {"NumKeys", INT_MIN, [] { GameSettings::RemoveKey(); }, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        wc::Prefs::setInt(c.key, c.stored);
        // Drops the cached counter, so the change starts from the extreme value just stored.
        // NumKeys appears twice, once for each end of the range.
        newRun();
        c.change();
        EXPECT_EQ(wc::Prefs::getInt(c.key), c.expected);
    }
}

TEST_F(GameSettingsCountersTest, WritesGoThroughToDiskAtOnce) {
    GameSettings::AddCoins(40);
    GameSettings::addLevelComplete();
    GameSettings::RemoveKey();
    // A crash now loses nothing: a new run reads the file, not the memory.
    wc::Engine::resetRun();
    EXPECT_EQ(GameSettings::NumCoins(), 40);
    EXPECT_EQ(GameSettings::curLevel(), 2);
    EXPECT_EQ(GameSettings::NumKeys(), -1);
}

TEST_F(GameSettingsCountersTest, CountersAreReadOnceAndCached) {
    EXPECT_EQ(GameSettings::NumCoins(), 0);
    wc::Prefs::setInt("NumCoins", 99);  // behind the cache's back
    EXPECT_EQ(GameSettings::NumCoins(), 0);
    newRun();
    EXPECT_EQ(GameSettings::NumCoins(), 99);
}

TEST_F(GameSettingsCountersTest, TheWipeLeavesValuesAlreadyReadInMemory) {
    GameSettings::setNumCoins(70);
    wc::Prefs::setString("Other", "x");
    // The wipe clears the store but not the cache, so the next change writes 70 + 1 = 71 back. A
    // wipe meant to reset counters has to come before their first read.
    GameSettings::wipeSaves();
    EXPECT_FALSE(wc::Prefs::hasKey("NumCoins"));
    EXPECT_FALSE(wc::Prefs::hasKey("Other"));
    EXPECT_EQ(GameSettings::NumCoins(), 70);
    GameSettings::AddCoins(1);
    EXPECT_EQ(wc::Prefs::getInt("NumCoins"), 71);
}

TEST_F(GameSettingsCountersTest, GotoLevelNeedsASettingsObject) {
    // With no settings object loaded the call leaves the level alone; after the load below the
    // same call changes and stores it.
    GameSettings::GotoLevel(5);
    EXPECT_EQ(GameSettings::curLevel(), 1);
    loadScene({settingsObject({})});
    GameSettings::GotoLevel(5);
    EXPECT_EQ(GameSettings::curLevel(), 5);
    EXPECT_EQ(wc::Prefs::getInt("Level"), 5);
}

}  // namespace game::test
