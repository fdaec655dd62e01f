/*
 * Runs called elephants through small levels built from JSON and checks, by stepping simulated
 * time, how far they run, when herd copies unlock, who gets flung and which walls break. The saved
 * animal levels go into Prefs before the level loads. The elephant is then instantiated, placed,
 * activated and handed to AnimalsLevelingController, which sets up the herd from the places under
 * ElephantsGroupOrder. Nothing returns the copies to the test, so they are looked up by type
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/save/Prefs.h"
#include "game/animals/AnimalsLevelingController.h"
#include "game/animals/Elephant.h"
#include "game/animals/ElephantBreakWall.h"
#include "game/animals/ElephantInGroup.h"
#include "game/characters/Character.h"
#include "game/player/Player.h"
#include "tests/support/game/CharacterTest.h"

namespace game::test {

using nlohmann::json;

// The shipped elephant skin, active, with a herd formation: copies 4 behind, beside and
// 20 behind the leader.
class ElephantTest : public CharacterTest {
protected:
    static json settings() {
        return {{"animalsData", json::array({{{"animalID", "Elephant1"},
                                              {"animalType", "Elephant"},
                                              {"prefabPath", "Assets/Resources/Animals/Elephant1.prefab"},
                                              {"isActive", true},
                                              {"lockedOnInit", false}}})}};
    }
    // Builds the formation that the herd is placed by. "Main" takes child index 0 and P1 to P3
    // follow, so the first copy's place is child(1), an order the wall test relies on.
    static json leveling() {
        json places = json::array({{{"name", "Main"}}});
        // The elephants run along +z, so a negative z lies behind the leader. The x values differ
        // from one another, which lets a test tell the copies apart by x.
        const wc::Vec3 at[] = {{2.5f, 0, -4}, {-2.5f, 0, 0}, {5, 0, -20}};
        for (int i = 0; i < 3; ++i)
            places.push_back({{"name", "P" + std::to_string(i + 1)}, {"position", {at[i].x, at[i].y, at[i].z}}});
        return {{"name", "Leveling"},
                {"components", json::array({{{"type", "AnimalsLevelingController"}}})},
                {"children", json::array({{{"name", "ElephantsGroupOrder"}, {"children", places}}})}};
    }
    // `herd` is the level stored under key 2, so a herd of 3 saves "1;0,2;3,3;0,4;0". It is
    // written before loadLevel so that the value is in place when the level's components start.
    // `roots` is taken by value, so the caller's array stays as it was.
    void load(json roots, int herd = 0) {
        wc::Prefs::setString("AnimalsLevels", "1;0,2;" + std::to_string(herd) + ",3;0,4;0");
        roots.push_back(ground());
        // The player stands 30 behind the origin, behind even the farthest copy at -20 and out of
        // the way of the run.
        roots.push_back(player({0, 0, -30}));
        roots.push_back(leveling());
        loadLevel(roots, settings());
    }
    // A called elephant at `at` running along +z, with its herd.
    Elephant* call(const wc::Vec3& at) {
        wc::GameObject* go = wc::instantiate(wc::TemplateRef("Animals/Elephant1"));
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        // The position is set before activation so that code run on activation, and the spawn
        // handler after it, see the final place. The herd is laid out around this point.
        go->transform()->setPosition(at);
        go->setActive(true);
        auto* e = go->getComponent<Elephant>();
        AnimalsLevelingController::OnElephantSpawn(e);
        return e;
    }
    static std::vector<ElephantInGroup*> herd() {
        return wc::GameObject::findObjectsOfType<ElephantInGroup>();
    }
    // A wall of four loose pieces inside one trigger box. The trigger is 5 wide and 3 deep, so a
    // wall at z 8 is entered from z 6.5 onwards.
    static json wall(const std::string& name, const wc::Vec3& pos) {
        json pieces = json::array();
        // Piece centres run from x -1.5 to 1.5, one apart. At 0.9 wide they leave gaps of 0.1, so
        // they do not overlap at the start.
        for (int i = 0; i < 4; ++i)
            pieces.push_back({{"name", "Piece" + std::to_string(i)},
                              {"position", {-1.5 + i, 0.5, 0}},
                              {"components", json::array({{{"type", "Rigidbody"}, {"mass", 20}},
                                                          {{"type", "BoxCollider"}, {"size", {0.9, 1, 0.5}}}})}});
        return {{"name", name},
                {"position", {pos.x, pos.y, pos.z}},
                {"components", json::array({{{"type", "ElephantBreakWall"}},
                                            {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {5, 3, 3}},
                                             {"center", {0, 1, 0}}}})},
                {"children", json::array({{{"name", "Pieces"}, {"children", pieces}},
                                          {{"name", "LookAtPoint"}, {"position", {0, 1, 0}}}})}};
    }
    static ElephantBreakWall* wallNamed(const std::string& name) {
        wc::GameObject* go = wc::GameObject::find(name);
        return go ? go->getComponent<ElephantBreakWall>() : nullptr;
    }
};

TEST_F(ElephantTest, ItRunsStraightAlongItsFacingForItsLifeThenLeavesItsVanishEffect) {
    load(json::array());
    // A Ref, not a raw pointer, because the elephant is destroyed during the test and the Ref then
    // tests false.
    wc::Ref<Elephant> e(call({0, 0, 0}));
    ASSERT_TRUE(e);
    stepSeconds(1);
    EXPECT_TRUE(e->isRunning);
    // 8 a second, less the ground's friction under the steady pull down.
    EXPECT_NEAR(e->transform()->position().z, 7.5f, 0.8f);
    EXPECT_NEAR(e->transform()->position().x, 0, 0.05f);
    // This brings the total to 2.6 s, just past the end of the run. The effect is expected near z
    // 19, which is about 2.5 s at roughly 7.5 a second.
    stepSeconds(1.6f);
    EXPECT_FALSE(e);
    wc::GameObject* vfx = wc::GameObject::find("HideVFX");
    ASSERT_NE(vfx, nullptr);
    EXPECT_NEAR(vfx->transform()->position().z, 19, 2);
    // The effect has to clean itself up too, within about a second of appearing.
    stepSeconds(1.1f);
    EXPECT_EQ(wc::GameObject::find("HideVFX"), nullptr);
}

TEST_F(ElephantTest, TheHerdStartsInFormationAndEachCopyUnlocksOnceCaughtUpOrAfterItsTime) {
    load(json::array(), 3);
    call({0, 0, 0});
    std::vector<ElephantInGroup*> copies = herd();
    ASSERT_EQ(copies.size(), 3u);
    struct Case {
        float x;
        float unlockAfter;
    };
    // 4 behind: 4 / 8 s; beside: the first step; 20 behind: the 1.5 s limit comes first.
    const Case cases[] = {{2.5f, 0.5f}, {-2.5f, 0.02f}, {5, 1.5f}};
    for (const Case& c : cases) {
        // Copies run along z, so x stays at the formation value and identifies the copy, whatever
        // order the search returned them in.
        ElephantInGroup* copy = nullptr;
        for (ElephantInGroup* g : copies)
            if (std::abs(g->transform()->position().x - c.x) < 0.01f) copy = g;
        ASSERT_NE(copy, nullptr) << c.x;
        EXPECT_FLOAT_EQ(copy->damage.max, 5 * ElephantInGroup::kDamageShare);
    }
    // -1 means not yet unlocked. A copy that stays locked keeps it and fails the comparison at the
    // end.
    std::vector<float> unlockedAt(3, -1);
    // 120 frames are 2 s, which covers the 1.5 s limit and still ends before the run does.
    for (int frame = 1; frame <= 120; ++frame) {
        step();
        // The herd is searched again on every frame, and the `unlockedAt[i] < 0` test keeps the
        // first frame a copy was seen unlocked: frame 30 is stored as 0.5 s.
        for (size_t i = 0; i < 3; ++i)
            for (ElephantInGroup* g : herd())
                if (std::abs(g->transform()->position().x - cases[i].x) < 0.01f && !g->lockedConstraints &&
                    unlockedAt[i] < 0)
                    unlockedAt[i] = frame / 60.f;
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(unlockedAt[i], cases[i].unlockAfter, 0.06f) << cases[i].x;
}

TEST_F(ElephantTest, AnEnemyInItsPathIsFlungAndOneBesideItIsNot) {
    // So many lives that a hit cannot kill, which leaves the ragdoll state and the life count to
    // be read after the run.
    const json tough = {{"initLifes", 100000}};
    load(json::array({character("InPath", {0, 0, 6}, "Characters/Enemy", tough),
                      character("Beside", {4, 0, 6}, "Characters/Enemy", tough)}));
    Character* inPath = find("InPath");
    Character* beside = find("Beside");
    ASSERT_TRUE(inPath && beside);
    const wc::Vec3 start = inPath->hipsPos();
    call({0, 0, 0});
    // At about 7.5 a second this carries the elephant some 11 units, well past both enemies at z
    // 6.
    stepSeconds(1.5f);
    EXPECT_TRUE(inPath->usesRagdoll());
    EXPECT_GT(glm::distance(inPath->hipsPos(), start), 2.f);
    EXPECT_FALSE(beside->usesRagdoll());
    EXPECT_EQ(beside->lifes, 100000);
}

TEST_F(ElephantTest, AWallBreaksOnlyUnderTheCalledElephantAndLetsTheCameraGoHalfASecondLater) {
    // The triggers span x -2.5 to 2.5 and 3.5 to 8.5, so they do not overlap and each runner has a
    // wall of its own.
    load(json::array({wall("CopyWall", {6, 0, 8}), wall("Wall", {0, 0, 8})}), 1);
    ElephantBreakWall* copyWall = wallNamed("CopyWall");
    ElephantBreakWall* w = wallNamed("Wall");
    ASSERT_TRUE(copyWall && w);
    for (auto& b : w->allBodies) EXPECT_TRUE(b->isKinematic());
    // Called by hand to turn the player's view to the wall, so that the later release can be
    // observed.
    w->init();
    EXPECT_TRUE(Player::current()->isFixedLookAtPos);
    // The single copy runs 6 to the right of the leader, through the other wall.
    AnimalsLevelingController::current()->elephantsGroupOrderTr->child(1)->setLocalPosition({6, 0, 0});
    call({0, 0, 0});
    // Stops on the frame the wall breaks, so the waits below count from the break: 0.4 s is short
    // of the half-second release and 0.6 s is past it.
    for (int i = 0; i < 120 && !w->isBroken; ++i) step();
    ASSERT_TRUE(w->isBroken);
    for (auto& b : w->allBodies) EXPECT_FALSE(b->isKinematic());
    stepSeconds(0.4f);
    EXPECT_TRUE(Player::current()->isFixedLookAtPos);
    stepSeconds(0.2f);
    EXPECT_FALSE(Player::current()->isFixedLookAtPos);
    stepSeconds(1.5f);  // the copy has run through its wall by now
    // Guards the wait above: if the lock limit were raised beyond it, the copy might still be held
    // in formation and the intact wall would prove nothing.
    EXPECT_LT(ElephantInGroup::kMaxLockedTime, 1.6f);
    EXPECT_FALSE(copyWall->isBroken);
}

}  // namespace game::test
