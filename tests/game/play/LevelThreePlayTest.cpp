#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/animals/Bee.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/level/ActionZone.h"
#include "game/player/AnimalButton.h"
#include "game/player/BeesGun.h"
#include "game/player/StingObject.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

int shownMarks() {
    int n = 0;
    for (ActionZone* z : ActionZone::allZones())
        for (auto& c : z->zoneCharacters)
            if (c)
                for (StingObject* s : c->gameObject()->getComponentsInChildren<StingObject>(true))
                    n += s->gameObject()->activeSelf();
    return n;
}

bool beeInFlight() {
    for (Bee* b : Bee::AllBees())
        if (b->launched && !b->hittedChar) return true;
    return false;
}

TEST_F(PlayDriver, LevelThreeIsForcedBeeModeAndTheBeesWinIt) {
    bootTo(3);
    ASSERT_TRUE(GameController::IsBeeMode);
    EXPECT_TRUE(BeesGun::current()->gameObject()->activeSelf());
    startLevel();
    step(2);
    ASSERT_EQ(AnimalButton::GetCurAnimalType(), AnimalType::Special);
    for (AnimalButton* b : AnimalButton::allAnimalButtons())
        if (b->animalType != AnimalType::Special) {
            EXPECT_FALSE(b->gameObject()->activeInHierarchy());
        }
    animals = {AnimalType::Special};
    // A finger held on the nearest enemy: bees fly at it and its marks come up.
    std::vector<Character*> enemies = targets();
    ASSERT_FALSE(enemies.empty());
    std::optional<wc::Vec2> at = screenOf(aimOf(enemies.front()));
    ASSERT_TRUE(at);
    press(*at);
    step(30);
    EXPECT_FALSE(Bee::AllBees().empty());
    stepUntil([] { return beeInFlight(); }, 0.5f);
    shot("bees-in-flight");
    step(30);
    release(*at);
    step(30);  // the last bees are gone
    EXPECT_GT(shownMarks(), 0);
    EXPECT_GT(enemies.front()->numBeesStings, 0);
    shot("sting-marks");
    EXPECT_TRUE(playLevel(180));
    EXPECT_EQ(finishes().back(), "win");
}

}  // namespace
}  // namespace game::test
