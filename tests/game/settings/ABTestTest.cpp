/*
 * Covers how an ABTest object draws a group, stores it and turns it into a version string. The
 * tests seed the preferences, load a scene holding one such object and read back the index, the
 * string and the data that survived. The stored index and version carry over between runs, while
 * the instance lives through scene loads within one run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/core/FileWriter.h"
#include "engine/core/SceneManager.h"
#include "engine/save/Prefs.h"
#include "engine/save/SaveFile.h"
#include "engine/services/Services.h"
#include "game/settings/ABTest.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

class ABTestTest : public GameCoreTest {
protected:
    // The entries are all alike; the tests depend on the length of the list, which sets how many
    // groups can be drawn.
    static json abObject(const std::string& version, int groups) {
        json settings = json::array();
        for (int i = 0; i < groups; ++i) settings.push_back({{"TMP_VAL", false}});
        return {{"name", "ABTest"},
                {"components", {{{"type", "ABTest"}, {"ABTestVersion", version}, {"ABTestSettings", settings}}}}};
    }
};

TEST_F(ABTestTest, FirstInstallDrawsAndStoresAGroupWithoutWiping) {
    wc::Prefs::setInt("NumCoins", 10);
    loadScene({abObject("1.0.0", 3)});
    ASSERT_NE(ABTest::instance(), nullptr);
    // The draw is random, so just its range is checked. The version's last part is the index plus
    // one: group 0 reads "8.8.1".
    int group = ABTest::instance()->curABTestID;
    EXPECT_GE(group, 0);
    EXPECT_LT(group, 3);
    EXPECT_EQ(wc::Prefs::getString("LastABTestVer"), "1.0.0");
    EXPECT_EQ(wc::Prefs::getInt("ABTestIdx", -1), group);
    // No stored version counts as a first install, not as a change, so the coins stay.
    EXPECT_EQ(wc::Prefs::getInt("NumCoins"), 10);
    EXPECT_EQ(*ABTest::GetTrackingVersion(), "8.8." + std::to_string(group + 1));
    EXPECT_EQ(wc::Services::progression().buildVersion(), "8.8." + std::to_string(group + 1));
    EXPECT_TRUE(ABTest::instance()->gameObject()->persistent());
}

TEST_F(ABTestTest, AChangedVersionWipesBothStoresBeforeStoringTheNewOne) {
    wc::Prefs::setString("LastABTestVer", "1.0.0");
    wc::Prefs::setInt("ABTestIdx", 2);
    wc::Prefs::setInt("Level", 6);
    wc::SaveFile::save("Gorilla1_SA", 1);
    wc::Prefs::save();
    loadScene({abObject("1.0.1", 1)});
    EXPECT_FALSE(wc::Prefs::hasKey("Level"));
    EXPECT_FALSE(wc::SaveFile::exists("Gorilla1_SA"));
    wc::FileWriter::wait();  // the file's removal is on the writer thread
    EXPECT_FALSE(std::filesystem::exists(wc::SaveFile::filePath()));
    EXPECT_EQ(wc::Prefs::getString("LastABTestVer"), "1.0.1");
    EXPECT_EQ(ABTest::instance()->curABTestID, 0);  // drawn anew from one group
    EXPECT_EQ(wc::Prefs::getInt("ABTestIdx", -1), 0);
    newRun();
    EXPECT_EQ(GameSettings::curLevel(), 1);
}

TEST_F(ABTestTest, SameVersionKeepsEverything) {
    wc::Prefs::setString("LastABTestVer", "1.0.0");
    wc::Prefs::setInt("Level", 6);
    wc::Prefs::setInt("ABTestIdx", 2);
    loadScene({abObject("1.0.0", 3)});
    EXPECT_EQ(wc::Prefs::getInt("Level"), 6);
    EXPECT_EQ(*ABTest::GetTrackingVersion(), "8.8.3");
    EXPECT_EQ(wc::Services::progression().buildVersion(), "8.8.3");
}

// The index is not clamped to the groups on load: 5 with two groups is reported as 5 + 1 = 6.
TEST_F(ABTestTest, StoredIndexBeyondTheGroupsStaysInUse) {
    wc::Prefs::setInt("ABTestIdx", 5);
    loadScene({abObject("1.0.0", 2)});
    EXPECT_EQ(*ABTest::GetTrackingVersion(), "8.8.6");
}

TEST_F(ABTestTest, AStoredIndexAtTheTopOfTheRangeReportsAndCycles) {
    wc::Prefs::setInt("ABTestIdx", INT_MAX);
    loadScene({abObject("1.0.0", 2)});
    // INT_MAX + 1 does not fit an int, so the sum has to be made in a wider type.
    EXPECT_EQ(*ABTest::GetTrackingVersion(), "8.8.2147483648");
    ABTest::instance()->nextABTest();
    EXPECT_EQ(ABTest::instance()->curABTestID, 0);
}

TEST_F(ABTestTest, EmptyGroupListGivesIndexZero) {
    // Before an object exists there is no version at all, which differs from group zero's "8.8.1".
    EXPECT_EQ(ABTest::GetTrackingVersion(), std::nullopt);
    loadScene({abObject("1.0.0", 0)});
    EXPECT_EQ(ABTest::instance()->curABTestID, 0);
    EXPECT_EQ(*ABTest::GetTrackingVersion(), "8.8.1");
}

TEST_F(ABTestTest, NextGroupWipesAndCycles) {
    // 2 is the last of three groups, so the next one wraps to 0.
    wc::Prefs::setInt("ABTestIdx", 2);
    loadScene({abObject("1.0.0", 3)});
    // Set after the load, so it can be gone later only through nextABTest().
    wc::Prefs::setInt("NumCoins", 5);
    ABTest::instance()->nextABTest();
    EXPECT_EQ(wc::Prefs::getInt("ABTestIdx", -1), 0);
    EXPECT_FALSE(wc::Prefs::hasKey("NumCoins"));
    EXPECT_EQ(*ABTest::GetTrackingVersion(), "8.8.1");
    EXPECT_EQ(wc::Services::progression().buildVersion(), "8.8.3");  // reported once per run
    ABTest::instance()->nextABTest();
    EXPECT_EQ(wc::Prefs::getInt("ABTestIdx", -1), 1);
}

TEST_F(ABTestTest, OnlyTheFirstObjectOfARunDecides) {
    loadScene({abObject("1.0.0", 3)});
    ABTest* first = ABTest::instance();
    // Had this object run its set-up, the changed version would have wiped the stores and left
    // "2.0.0" behind.
    loadScene({abObject("2.0.0", 3)});
    step();
    EXPECT_EQ(ABTest::instance(), first);
    EXPECT_EQ(wc::Prefs::getString("LastABTestVer"), "1.0.0");
}

}  // namespace game::test
