#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/save/Prefs.h"
#include "game/animals/EagleTriggerBtn.h"
#include "game/animals/ElephantBreakWall.h"
#include "game/animals/ElephantInGroup.h"
#include "game/animals/Eagle.h"
#include "game/characters/Character.h"
#include "game/level/ActionZone.h"
#include "game/level/AnimalCage.h"
#include "game/player/AnimalButton.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// Level four needs the elephant for its wall, level five the eagle (freed in its first
// zone) for its button. Both are played through the pointer as a finger would.
class ElephantEaglePlayTest : public PlayDriver {
protected:
    // Each animal a level up, so every call brings a copy.
    void levelUp() { wc::Prefs::setString("AnimalsLevels", "1;1,2;2,3;2,4;0"); }
    // With `eagleOnEnemies`, a charged eagle goes for the enemies before the zone's goal.
    std::optional<Move> nextMove() override {
        if (eagleOnEnemies)
            if (AnimalButton* b = button(AnimalType::Eagle); b && b->canUse())
                if (std::vector<Character*> enemies = targets(); !enemies.empty())
                    return Move{AnimalType::Eagle, aimOf(enemies.front())};
        return PlayDriver::nextMove();
    }
    bool eagleOnEnemies = false;
};

TEST_F(ElephantEaglePlayTest, LevelFourIsWonByTheElephantBreakingTheWall) {
    levelUp();
    startDrawing(720, 1280);
    bootTo(4);
    startLevel();
    ASSERT_NE(button(AnimalType::Elephant), nullptr) << "the elephant was freed on level two";
    ElephantBreakWall* wall = wc::GameObject::findObjectOfType<ElephantBreakWall>();
    ASSERT_NE(wall, nullptr);
    bool herdSeen = false;
    stepUntil(
        [&] {
            if (!levelFinished()) playMove();
            if (!herdSeen && wc::GameObject::findObjectsOfType<ElephantInGroup>().size() == 2) {
                herdSeen = true;
                // The copies wear the colour table's recoloured materials over their bodies.
                for (ElephantInGroup* c : wc::GameObject::findObjectsOfType<ElephantInGroup>()) {
                    auto* r = c->gameObject()->getComponentInChildren<wc::SkinnedMeshRenderer>(true);
                    EXPECT_TRUE(r && r->sharedMaterials().at(0)->shader()->name() == "HueTone");
                }
                step(50);
                shot("level4-herd-charging");
            }
            return levelFinished();
        },
        120);
    EXPECT_TRUE(herdSeen);
    EXPECT_TRUE(wall->isBroken);
    EXPECT_TRUE(levelWon());
}

TEST_F(ElephantEaglePlayTest, LevelFiveFreesTheEagleWhichPressesTheButton) {
    levelUp();
    startDrawing(720, 1280);
    bootTo(5);
    startLevel();
    EXPECT_EQ(button(AnimalType::Eagle), nullptr);
    eagleOnEnemies = true;  // so it also carries someone off
    EagleTriggerBtn* btn = wc::GameObject::findObjectOfType<EagleTriggerBtn>();
    ASSERT_NE(btn, nullptr);
    bool carrySeen = false, eagleInBar = false;
    stepUntil(
        [&] {
            if (!levelFinished()) playMove();
            eagleInBar = eagleInBar || button(AnimalType::Eagle);
            if (!carrySeen)
                for (Eagle* e : Eagle::AllEagles())
                    if (e->catchedCharacter && e->stickLifetime < 2.5f) {
                        carrySeen = true;
                        shot("level5-eagle-carrying");
                    }
            return levelFinished();
        },
        150);
    EXPECT_TRUE(eagleInBar) << "the freed eagle has its button";
    EXPECT_TRUE(carrySeen);
    EXPECT_TRUE(btn->released);
    EXPECT_TRUE(levelWon());
}

}  // namespace
}  // namespace game::test
