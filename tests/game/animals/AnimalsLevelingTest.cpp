/*
 * Checks how animal levels are stored, clamped, priced, bought and turned into a group of copies.
 * Levels live in one preference text of type;level pairs and are read through static functions,
 * while limits and prices come from the controller in the loaded level. Tests that need that
 * controller call the fixture's controller() first, which loads a small scene and returns the
 * current instance; they then set levels directly or by writing the text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "engine/core/FileWriter.h"
#include "engine/core/GameObject.h"
#include "engine/save/Prefs.h"
#include "engine/services/Services.h"
#include "game/animals/AnimalsLevelingController.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {

using nlohmann::json;
using L = AnimalsLevelingController;

class AnimalsLevelingTest : public CycleTest {
protected:
    // Adds an object with the controller to the usual level roots, loads that scene and runs one
    // frame. The given fields override the component's defaults; an empty object keeps them.
    L* controller(const json& fields = json::object()) {
        json c = fields;
        c["type"] = "AnimalsLevelingController";
        json roots = levelRoots();
        roots.push_back({{"name", "Leveling"}, {"components", json::array({c})}});
        addScene("Level", roots);
        loadNow("Level");
        step(1);
        return L::current();
    }
    static std::string letters(const std::vector<L::GroupAnimalData>& d) {
        std::string s;
        for (auto& e : d) s += e.scName;
        return s;
    }
};

TEST_F(AnimalsLevelingTest, AFreshInstallStoresEveryTypeAtZero) {
    EXPECT_EQ(L::GetAnimalLevel(AnimalType::Elephant), 0);
    EXPECT_EQ(wc::Prefs::getString("AnimalsLevels"), "1;0,2;0,3;0,4;0");
}

TEST_F(AnimalsLevelingTest, ABrokenStoredTextKeepsWhatParsesAndIsRewrittenNormalised) {
    // Of the four entries only 2;7 is usable: type 9 is unknown, x is not a number, and the pieces
    // are judged one by one. Reading then writes the text back with the missing types at 0.
    wc::Prefs::setString("AnimalsLevels", "2;7,9;3,x;1");
    EXPECT_EQ(L::GetAnimalLevel(AnimalType::Elephant), 7);
    EXPECT_EQ(L::GetAnimalLevel(AnimalType::Gorilla), 0);
    EXPECT_EQ(wc::Prefs::getString("AnimalsLevels"), "1;0,2;7,3;0,4;0");
    EXPECT_EQ(L::GetAnimalLevel(AnimalType::None), -1);
}

TEST_F(AnimalsLevelingTest, TamperedLevelsAreClampedToWhatTheTiersAllow) {
    wc::Prefs::setString("AnimalsLevels", "1;-4,2;999999");
    controller();
    EXPECT_EQ(L::GetAnimalLevel(AnimalType::Gorilla), 0);
    // Three size tiers of five copies give 15 as the highest level, so 999999 comes down to 15 and
    // no further level can be bought.
    EXPECT_EQ(L::GetAnimalLevel(AnimalType::Elephant), 15);
    EXPECT_FALSE(L::CanAnimalBeLeveledUp(AnimalType::Elephant));
    EXPECT_EQ(L::GetAnimalSizeLevel(AnimalType::Elephant), 2);
}

TEST_F(AnimalsLevelingTest, CopiesForLevelsOneSixAndElevenAndTheirSizeTier) {
    controller();
    // Levels 1 to 5 add small copies. From 6 on, a level turns one copy into the next size, so 6
    // is MSSSS and 11 is LMMMM. With the reset flag a new tier starts again from a single copy: 6
    // is M and 11 is L.
    struct Case {
        int level;
        std::string copies, reset;
        int tier;
    } cases[] = {{0, "", "", 0}, {1, "S", "S", 0}, {5, "SSSSS", "SSSSS", 0}, {6, "MSSSS", "M", 1},
                 {11, "LMMMM", "L", 2}, {15, "LLLLL", "LLLLL", 2}};
    for (const Case& c : cases) {
        L::setAnimalsLevels({{AnimalType::Gorilla, c.level}, {AnimalType::Elephant, 0}, {AnimalType::Eagle, 0},
                             {AnimalType::Special, 0}});
        EXPECT_EQ(letters(L::GetGroupAnimalsData(AnimalType::Gorilla, 0)), c.copies) << c.level;
        EXPECT_EQ(L::GetAnimalSizeLevel(AnimalType::Gorilla), c.tier) << c.level;
        L::current()->resetNumGroupAnimalsOnExtraUp = true;
        EXPECT_EQ(letters(L::GetGroupAnimalsData(AnimalType::Gorilla, 0)), c.reset) << c.level;
        // The controller is shared by all the cases, so the flag goes back before the next one.
        L::current()->resetNumGroupAnimalsOnExtraUp = false;
    }
    L::setAnimalsLevels({{AnimalType::Gorilla, 6}});
    auto d = L::GetGroupAnimalsData(AnimalType::Gorilla, 0);
    ASSERT_EQ(d.size(), 5u);
    EXPECT_FLOAT_EQ(d[0].sc, 1.2f);
    EXPECT_FLOAT_EQ(d[1].sc, 1.0f);
    EXPECT_TRUE(L::GetGroupAnimalsData(AnimalType::None, 0).empty());
}

TEST_F(AnimalsLevelingTest, PricesRoundHalvesToEvenAndDoubleByDefault) {
    // Prices are rounded to tens, halves to the even ten: 200 * 1.5^3 = 675 becomes 680, 45
    // becomes 40 and 55 becomes 60. The last case is far beyond an int and has to stop at INT_MAX.
    struct Case {
        int init;
        float mul;
        int level, price;
    } cases[] = {{200, 2, 0, 200}, {200, 2, 14, 200 * 16384}, {200, 1.5f, 3, 680}, {45, 1, 0, 40}, {55, 1, 0, 60},
                 {200, 1000, 14, INT_MAX}};
    L* c = controller();
    for (const Case& k : cases) {
        c->initLevelingPrice = k.init;
        c->levelingPriceMul = k.mul;
        L::setAnimalsLevels({{AnimalType::Gorilla, k.level}});
        EXPECT_EQ(L::GetAnimalLevelUpPrice(AnimalType::Gorilla), k.price) << k.init << " " << k.mul << " " << k.level;
    }
}

TEST_F(AnimalsLevelingTest, ALevelUpIsReportedAndBoughtInOneWriteWithItsCoins) {
    controller();
    GameSettings::setNumCoins(500);
    // The first level costs 200, leaving 300 of the 500 coins; the next costs 200 * 2 = 400 and is
    // refused.
    EXPECT_TRUE(L::BuyLevelUp(AnimalType::Gorilla));
    EXPECT_EQ(GameSettings::NumCoins(), 300);
    EXPECT_EQ(L::GetAnimalLevel(AnimalType::Gorilla), 1);
    EXPECT_FALSE(L::BuyLevelUp(AnimalType::Gorilla));  // 400 needed
    EXPECT_EQ(GameSettings::NumCoins(), 300);
    // What is on disk holds both the level and the payment.
    wc::FileWriter::wait();
    std::ifstream in(wc::Prefs::filePath());
    json saved = json::parse(in);
    EXPECT_NE(saved.dump().find("1;1,2;0"), std::string::npos);
    wc::Services::events().flush();
    // One event of each kind: the refused purchase must not report anything.
    EXPECT_EQ(events("level_up").size(), 1u);
    EXPECT_EQ(events("animal_level_up").size(), 1u);
}

}  // namespace game::test
