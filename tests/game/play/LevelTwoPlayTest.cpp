#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/level/AnimalCage.h"
#include "game/player/AnimalButton.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

TEST_F(PlayDriver, LevelTwoFreesTheCagedElephantAndItsButtonJoinsTheBar) {
    bootTo(2);
    startLevel();
    EXPECT_EQ(button(AnimalType::Elephant), nullptr);
    AnimalCage* cage = wc::GameObject::findObjectOfType<AnimalCage>();
    ASSERT_NE(cage, nullptr);
    stepUntil(
        [&] {
            playMove();
            return cage->rescued;
        },
        60);
    ASSERT_TRUE(cage->rescued) << "the first zone's enemies are down";
    shot("cage-opening");
    stepUntil([&] { return cage->completed; }, 4);
    EXPECT_TRUE(cage->completed);
    step(2);
    EXPECT_TRUE(GameSettings::IsAnimalTypeActive(AnimalType::Elephant));
    EXPECT_NE(button(AnimalType::Elephant), nullptr) << "the freed elephant has its button";
    EXPECT_TRUE(playLevel(120));
}

}  // namespace
}  // namespace game::test
