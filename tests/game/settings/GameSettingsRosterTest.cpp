/*
 * Covers the animal roster as GameSettings runs it: which animals are available, which skin of a
 * kind is active, and when that is saved. Tests load a settings object with a small roster, play
 * out rescues or rewards and query the result by ID, kind or level. A save goes to one preference
 * string or to save-file records, depending on the format the install chose. The stored level
 * counts too, since passed cage levels free their animals.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/save/Prefs.h"
#include "engine/save/SaveFile.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/GameCoreTest.h"

namespace game::test {

using nlohmann::json;

class GameSettingsRosterTest : public GameCoreTest {
protected:
    // Works on its own copy of the extra fields, so callers can pass a literal and get it back
    // completed.
    static json record(const std::string& id, const std::string& type, json extra = json::object()) {
        extra["animalID"] = id;
        extra["animalType"] = type;
        return extra;
    }
    // The roster the later tests play with.
    static json roster() {
        // Gorilla1 is the starting skin. Gorilla2 and Eagle1 also ask for 3 and 2 rewards,
        // Elephant1 for none, which decides whether a rescue activates them.
        return json::array({record("Gorilla1", "Gorilla", {{"isActive", true}, {"lockedOnInit", false}}),
                            record("Gorilla2", "Gorilla", {{"numRewards", 3}, {"level", 4}, {"hasCageOnLevel", true}}),
                            record("Elephant1", "Elephant", {{"level", 5}, {"hasCageOnLevel", true}}),
                            record("Eagle1", "Eagle", {{"numRewards", 2}, {"level", 9}, {"hasCageOnLevel", true}})});
    }
    void load(json animals = roster()) { loadScene({settingsObject({{"animalsData", animals}})}); }
};

TEST_F(GameSettingsRosterTest, QueriesAnswerDefaultsWithoutSettings) {
    EXPECT_EQ(GameSettings::GetAnimalDescByAnimalID("Gorilla1"), nullptr);
    EXPECT_FALSE(GameSettings::IsAnimalAvailable("Gorilla1"));
    EXPECT_FALSE(GameSettings::IsAnimalTypeActive(AnimalType::Gorilla));
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla), std::nullopt);
    EXPECT_EQ(GameSettings::GetActiveAnimalPrefabByType(AnimalType::Gorilla), nullptr);
    // Changes without a settings object are dropped quietly; the missing key shows that not even
    // an empty roster is saved.
    GameSettings::SetActiveAnimalByAnimalID("Gorilla1");
    GameSettings::OnAnimalRescue("Gorilla1");
    GameSettings::SaveAnimalsData();
    EXPECT_FALSE(wc::Prefs::hasKey("AnimalsDataPP"));
}

TEST_F(GameSettingsRosterTest, SetUpAppliesTheAvailabilityRule) {
    load();
    EXPECT_TRUE(GameSettings::IsAnimalAvailable("Gorilla1"));
    EXPECT_FALSE(GameSettings::IsAnimalAvailable("Gorilla2"));
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla), std::optional<std::string>("Gorilla1"));
    // An empty string means that the roster is loaded but no eagle is active, while std::nullopt
    // in the test above means no settings at all.
    EXPECT_EQ(GameSettings::GetActiveAnimalIDByType(AnimalType::Eagle), std::optional<std::string>(""));
    EXPECT_TRUE(GameSettings::HasAnimalIDCageOnLevel("Elephant1"));
    EXPECT_EQ(GameSettings::GetAnimalDescByLevel(9)->animalID, "Eagle1");
}

TEST_F(GameSettingsRosterTest, RescueActivatesOnlyAnimalsThatNeedNoAdvertisements) {
    load();
    // Gorilla2 becomes available but still owes 3 rewards, so Gorilla1 stays active. Elephant1
    // owes none and is activated at once.
    GameSettings::OnAnimalRescue("Gorilla2");
    EXPECT_TRUE(GameSettings::IsAnimalAvailable("Gorilla2"));
    EXPECT_EQ(*GameSettings::GetActiveAnimalIDByType(AnimalType::Gorilla), "Gorilla1");
    GameSettings::OnAnimalRescue("Elephant1");
    EXPECT_TRUE(GameSettings::IsAnimalAvailable("Elephant1"));
    EXPECT_EQ(*GameSettings::GetActiveAnimalIDByType(AnimalType::Elephant), "Elephant1");
}

TEST_F(GameSettingsRosterTest, PassedCageLevelsFreeTheirAnimalsWhateverTheSaveSays) {
    wc::Prefs::setInt("Level", 9);
    // Fixes the format in advance. Left open, level 9 would choose the save file and the string
    // below would not be read.
    wc::Prefs::setInt("UsesVaultsaveSaves", 0);
    wc::Prefs::setString("AnimalsDataPP", "Elephant1&0&0&0&5");
    load();
    // The saved fourth field is 0, but its cage on level 5 lies before level 9, so the animal is
    // freed and activated. Gorilla2's cage on level 4 counts the same way.
    EXPECT_TRUE(GameSettings::IsAnimalAvailable("Elephant1"));
    EXPECT_TRUE(GameSettings::IsAnimalTypeActive(AnimalType::Elephant));
    EXPECT_TRUE(GameSettings::IsAnimalAvailable("Gorilla2"));
    EXPECT_FALSE(GameSettings::IsAnimalAvailable("Eagle1"));  // its cage is on the level being played
}

TEST_F(GameSettingsRosterTest, RewardCompletionOnTheCageLevel) {
    wc::Prefs::setInt("Level", 9);
    load();
    GameSettings::GetAnimalDescByAnimalID("Eagle1")->isAvailable = true;
    GameSettings::GetAnimalDescByAnimalID("Eagle1")->numRewardsCompleted = 1;
    // Eagle1's cage is on level 9, which makes it the rescued animal. Its count goes from 1 to 2,
    // the number it asks for, and that activates it.
    GameSettings::AddRewardCompleteToCurRescuedAnimal();
    EXPECT_EQ(GameSettings::GetAnimalDescByAnimalID("Eagle1")->numRewardsCompleted, 2);
    EXPECT_TRUE(GameSettings::IsAnimalTypeActive(AnimalType::Eagle));

    GameSettings::GetAnimalDescByAnimalID("Eagle1")->isActive = false;
    // The count still rises to 3, but only reaching the target activates, not passing it. A
    // player's later switch to another skin is therefore not undone.
    GameSettings::AddRewardCompleteToCurRescuedAnimal();
    EXPECT_EQ(GameSettings::GetAnimalDescByAnimalID("Eagle1")->numRewardsCompleted, 3);
    EXPECT_FALSE(GameSettings::IsAnimalTypeActive(AnimalType::Eagle));
}

TEST_F(GameSettingsRosterTest, PreferenceFormatRoundTripsAcrossRuns) {
    load();
    GameSettings::OnAnimalRescue("Elephant1");
    GameSettings::AddAnimalWatchReward("Eagle1");
    GameSettings::SaveAnimalsData();
    // Elephant1 is active and available after its rescue. Eagle1 has one reward counted while
    // still locked: 0 active, 1 reward, 0 available, level 9.
    EXPECT_EQ(wc::Prefs::getString("AnimalsDataPP"), "Gorilla1&1&0&1&-1;Gorilla2&0&0&0&4;Elephant1&1&0&1&5;Eagle1&0&1&0&9");
    EXPECT_FALSE(wc::SaveFile::exists("Elephant1_SA"));
    newRun();
    load();
    EXPECT_TRUE(GameSettings::IsAnimalAvailable("Elephant1"));
    EXPECT_EQ(GameSettings::GetAnimalDescByAnimalID("Eagle1")->numRewardsCompleted, 1);
}

TEST_F(GameSettingsRosterTest, AnInstallWhoseLevelWasPastOneSavesToTheSaveFile) {
    // Set before the load, because the format is chosen once, from the level found then.
    wc::Prefs::setInt("Level", 3);
    load();
    EXPECT_TRUE(GameSettings::UsesVaultsaveSaves());
    GameSettings::OnAnimalRescue("Eagle1");
    GameSettings::SaveAnimalsData();
    EXPECT_FALSE(wc::Prefs::hasKey("AnimalsDataPP"));
    EXPECT_TRUE(wc::SaveFile::exists("Eagle1_SA"));
    // Reads the record itself, with an empty description as fallback, so the value must come from
    // the file.
    EXPECT_TRUE(wc::SaveFile::load<AnimalDescription>("Eagle1_SA", {}).isAvailable);
    newRun();
    load();
    EXPECT_TRUE(GameSettings::IsAnimalAvailable("Eagle1"));
}

TEST_F(GameSettingsRosterTest, PauseAndQuitSaveTheRoster) {
    load();
    GameSettings::OnAnimalRescue("Elephant1");
    // pause(false) is the resume and saves nothing; pause(true) does the saving.
    wc::Application::pause(false);
    EXPECT_FALSE(wc::Prefs::hasKey("AnimalsDataPP"));
    wc::Application::pause(true);
    EXPECT_NE(wc::Prefs::getString("AnimalsDataPP").find("Elephant1&1&0&1&5"), std::string::npos);
    wc::Application::pause(false);
    // Changed after the last save, so it can reach the preferences only through quit().
    GameSettings::AddAnimalWatchReward("Eagle1");
    wc::Application::quit();
    EXPECT_NE(wc::Prefs::getString("AnimalsDataPP").find("Eagle1&0&1"), std::string::npos);
}

TEST_F(GameSettingsRosterTest, BadIdsAreLeftOutSoTheSavedStringReadsBack) {
    allowProblem("Bad&Bee");
    json animals = roster();
    animals.push_back(record("Bad&Bee", "Special", {{"lockedOnInit", false}}));
    load(animals);
    EXPECT_EQ(GameSettings::GetAnimalDescByAnimalID("Bad&Bee"), nullptr);
    EXPECT_EQ(countProblems("Bad&Bee"), 1);
    // The animal was left out at load, so the saved string has no stray "&" that would shift the
    // fields when it is read back.
    GameSettings::SaveAnimalsData();
    EXPECT_EQ(wc::Prefs::getString("AnimalsDataPP").find("Bad"), std::string::npos);
}

TEST_F(GameSettingsRosterTest, ActiveTemplateLoadsFromThePathBelowResources) {
    writeResource("Animals/Gorilla1", {{"name", "Gorilla1"}});
    load(json::array({record("Gorilla1", "Gorilla",
                             {{"isActive", true}, {"prefabPath", "Assets/Resources/Animals/Gorilla1.prefab"}})}));
    auto t = GameSettings::GetActiveAnimalPrefabByType(AnimalType::Gorilla);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->data["name"], "Gorilla1");
    EXPECT_EQ(GameSettings::GetActiveAnimalPrefabByType(AnimalType::Eagle), nullptr);
}

}  // namespace game::test
