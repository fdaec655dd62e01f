/*
 * Covers the two ways a roster of animals is stored: one packed string, and one save-file record
 * per animal. The tests build a roster in memory, pack or save it, then read it into a second
 * roster or a changed one and compare fields. Reading updates animals already in the list, matched
 * by ID, and adds none. The remaining tests cover the active skin of a kind, IDs that cannot be
 * packed and the resource key of a template.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"

#include "engine/save/Prefs.h"
#include "engine/save/SaveFile.h"
#include "game/settings/AnimalRoster.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

// Flags and the reward count keep the defaults of AnimalDescription; tests set them where they
// matter.
AnimalDescription animal(const std::string& id, AnimalType t, bool lockedOnInit = true, int level = -1) {
    AnimalDescription d;
    d.animalID = id;
    d.animalType = t;
    d.lockedOnInit = lockedOnInit;
    d.level = level;
    return d;
}

class AnimalRosterTest : public GameCoreTest {};

TEST_F(AnimalRosterTest, PacksRecordsJoinedBySemicolonsAndFieldsByAmpersands) {
    AnimalRoster::List roster{animal("Gorilla1", AnimalType::Gorilla), animal("Elephant1", AnimalType::Elephant)};
    roster[0].isActive = roster[0].isAvailable = true;
    roster[1].numRewardsCompleted = 2;
    roster[1].isAvailable = true;
    roster[1].level = 5;
    // Field order is ID, active, rewards completed, available, level. Elephant1 is thus inactive
    // with 2 rewards, available, level 5.
    EXPECT_EQ(AnimalRoster::pack(roster), "Gorilla1&1&0&1&-1;Elephant1&0&2&1&5");
    EXPECT_EQ(AnimalRoster::pack({}), "");
}

TEST_F(AnimalRosterTest, ShortRecordsChangeOnlyTheFieldsTheyHold) {
    AnimalRoster::List roster{animal("Gorilla1", AnimalType::Gorilla), animal("Elephant1", AnimalType::Elephant, true, 5),
                              animal("Whale", AnimalType::Elephant, false)};
    roster[1].isActive = true;
    roster[2].isAvailable = true;
    AnimalRoster::List before = roster;
    // The Elephant1 record ends after the reward count, so its availability and level stay. An
    // unknown ID, an empty ID and an ID without fields are passed over without harm to their
    // neighbours.
    AnimalRoster::unpack(roster, "Gorilla1&1&0&1&-1;Elephant1&0&2;Unknown&1&1&1&1;&1;Whale");
    EXPECT_TRUE(roster[0].isActive);
    EXPECT_TRUE(roster[0].isAvailable);
    EXPECT_FALSE(roster[1].isActive);
    EXPECT_EQ(roster[1].numRewardsCompleted, 2);
    EXPECT_EQ(roster[1].isAvailable, before[1].isAvailable);
    EXPECT_EQ(roster[1].level, 5);
    EXPECT_EQ(roster[2].isActive, before[2].isActive);
    EXPECT_EQ(roster[2].numRewardsCompleted, before[2].numRewardsCompleted);
}

TEST_F(AnimalRosterTest, NumbersOutOfRangeKeepTheirValueWithALine) {
    allowProblem("is not a whole number in range");
    allowProblem("is out of range");
    AnimalRoster::List roster{animal("Elephant1", AnimalType::Elephant, true, 5)};
    roster[0].numRewardsCompleted = 1;
    // Neither 3000000000 nor the long negative number fits an int. Both fields keep their old
    // value, 1 and 5, and each reports one problem.
    AnimalRoster::unpack(roster, "Elephant1&0&3000000000&1&-99999999999999999999");
    EXPECT_EQ(roster[0].numRewardsCompleted, 1);
    EXPECT_EQ(roster[0].level, 5);
    EXPECT_EQ(countProblems("is not a whole number in range"), 2);
    // A saved record's numbers are clamped by the save reader, with a line.
    wc::SaveFile::save(AnimalRoster::recordKey("Elephant1"), roster[0]);
    std::string text = *wc::AtomicFile::read(wc::SaveFile::filePath());
    const std::string saved = "\"numRewardsCompleted\": 1";
    ASSERT_NE(text.find(saved), std::string::npos);
    // Turns the saved 1 into 1e30, a valid JSON number far above INT_MAX. Unlike the packed
    // string, which keeps the old value, this path clamps.
    text.replace(text.find(saved), saved.size(), saved + "e30");
    std::ofstream(wc::SaveFile::filePath()) << text;
    // Without the reset the load could answer from memory and miss the edited file.
    wc::Engine::resetRun();
    AnimalRoster::loadRecords(roster);
    EXPECT_EQ(roster[0].numRewardsCompleted, INT_MAX);
    EXPECT_EQ(countProblems("out of range"), 1);
}

TEST_F(AnimalRosterTest, SavedUnavailableStaysUnavailableOnlyWhenLockedAtFirst) {
    struct Case {
        bool lockedOnInit;
        // The record's fourth field is 0, unavailable. An animal not locked at first becomes
        // available all the same; the level 5 is taken in both cases.
        bool available;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        AnimalRoster::List roster{animal("Elephant1", AnimalType::Elephant, c.lockedOnInit)};
        AnimalRoster::unpack(roster, "Elephant1&0&2&0&5");
        EXPECT_EQ(roster[0].isAvailable, c.available) << "lockedOnInit " << c.lockedOnInit;
        EXPECT_EQ(roster[0].level, 5);
    }
}

TEST_F(AnimalRosterTest, PackedRosterReadsBackUnchanged) {
    AnimalRoster::List roster{animal("Gorilla1", AnimalType::Gorilla), animal("Eagle1", AnimalType::Eagle, true, 12),
                              animal("Bee1", AnimalType::Special, false)};
    roster[0].isActive = roster[0].isAvailable = true;
    roster[1].numRewardsCompleted = 3;
    roster[2].isAvailable = true;
    AnimalRoster::List copy = roster;
    // Scrambles the copy, so that equal strings at the end can come only from what unpack()
    // restored.
    for (auto& d : copy) d.isActive = d.isAvailable = false, d.numRewardsCompleted = 0, d.level = 99;
    AnimalRoster::unpack(copy, AnimalRoster::pack(roster));
    EXPECT_EQ(AnimalRoster::pack(copy), AnimalRoster::pack(roster));
}

TEST_F(AnimalRosterTest, RecordsRoundTripThroughTheSaveFile) {
    AnimalRoster::List roster{animal("Gorilla1", AnimalType::Gorilla), animal("Eagle1", AnimalType::Eagle, false, 12)};
    roster[0].isActive = roster[0].isAvailable = true;
    roster[1].numRewardsCompleted = 4;
    AnimalRoster::saveRecords(roster);
    EXPECT_TRUE(wc::SaveFile::exists("Gorilla1_SA"));
    EXPECT_TRUE(wc::SaveFile::exists("Eagle1_SA"));

    newRun();
    // Eagle1 starts with level 7 where 12 was saved, and "New" has no record, which shows what
    // loading leaves alone.
    AnimalRoster::List fresh{animal("Gorilla1", AnimalType::Gorilla), animal("Eagle1", AnimalType::Eagle, false, 7),
                             animal("New", AnimalType::Eagle)};
    AnimalRoster::loadRecords(fresh);
    EXPECT_TRUE(fresh[0].isActive);
    EXPECT_TRUE(fresh[0].isAvailable);
    EXPECT_EQ(fresh[1].numRewardsCompleted, 4);
    EXPECT_TRUE(fresh[1].isAvailable);  // not locked at first
    EXPECT_EQ(fresh[1].level, 7);       // the level is never taken from this format
    EXPECT_FALSE(fresh[2].isAvailable);
}

TEST_F(AnimalRosterTest, SetActiveLeavesExactlyOneSkinOfTheKind) {
    AnimalRoster::List roster{animal("Gorilla1", AnimalType::Gorilla), animal("Gorilla2", AnimalType::Gorilla),
                              animal("Elephant1", AnimalType::Elephant)};
    roster[0].isActive = roster[2].isActive = true;
    // Clears the active flag of the other gorilla but not of the elephant, which is of another
    // kind.
    AnimalRoster::setActive(roster, "Gorilla2");
    EXPECT_FALSE(roster[0].isActive);
    EXPECT_TRUE(roster[1].isActive);
    EXPECT_TRUE(roster[2].isActive);
    // An unknown ID must not clear anything, or the kind would be left with no active skin.
    AnimalRoster::setActive(roster, "Nobody");
    EXPECT_TRUE(roster[1].isActive);
}

TEST_F(AnimalRosterTest, IdsThatWouldBreakThePackedStringAreLeftOut) {
    allowProblem("contains \"&\" or \";\"");
    AnimalRoster::List roster{animal("Good", AnimalType::Gorilla), animal("Bad&Id", AnimalType::Gorilla),
                              animal("Bad;Id", AnimalType::Eagle)};
    // "&" and ";" separate fields and records, so "Bad;Id" would read back as two records. Such
    // animals are dropped from the list, with one problem reported for each.
    AnimalRoster::rejectUnpackableIds(roster);
    ASSERT_EQ(roster.size(), 1u);
    EXPECT_EQ(roster[0].animalID, "Good");
    EXPECT_EQ(countProblems("contains \"&\" or \";\""), 2);
}

TEST_F(AnimalRosterTest, TemplateKeyIsThePathBelowResourcesWithoutExtension) {
    EXPECT_EQ(AnimalDescription::prefabKey("Assets/Resources/Animals/Gorilla1.prefab"), "Animals/Gorilla1");
    // The name is cut at its first dot, not its last, so "Big.Gorilla.prefab" gives "Big".
    EXPECT_EQ(AnimalDescription::prefabKey("Assets/Game/Resources/Animals/Big.Gorilla.prefab"), "Animals/Big");
    // A path without a Resources folder, or with nothing below it, gives an empty key.
    EXPECT_EQ(AnimalDescription::prefabKey("Assets/Animals/Gorilla1.prefab"), "");
    EXPECT_EQ(AnimalDescription::prefabKey("Assets/Resources"), "");
}

}  // namespace game::test
