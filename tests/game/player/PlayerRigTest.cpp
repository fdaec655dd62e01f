/*
 * Tests the player rig itself: the parts it finds at load, where it looks, how enemies and killers
 * end the game, the camera shake, and the clean-up when the rig is destroyed. Enemies are added to
 * the scene as extra roots, and some tests call the rig's methods directly instead of waiting for
 * a frame. Long step counts give the slow turning of the head time to settle before its yaw is
 * measured.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/player/PlayerKillerBase.h"
#include "tests/game/player/PlayerScene.h"

namespace game::test {

class PlayerRigTest : public PlayerScene {
protected:
    static json enemy(const std::string& name, const wc::Vec3& p, bool good = false) {
        return {{"name", name}, {"position", {p.x, p.y, p.z}}, {"components", {{{"type", "Character"}, {"isGood", good}}}}};
    }
    // Heading on the ground plane: x comes first in atan2, so +z is 0 degrees, +x is 90 and -x is
    // -90.
    static float yawDeg() {
        wc::Vec3 f = Player::current()->transform()->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(PlayerRigTest, TheCameraIsTheRigsChildAndTheWinEffectStartsHidden) {
    load(json::array());
    Player* p = Player::current();
    ASSERT_TRUE(p->camera);
    EXPECT_EQ(p->camera->transform()->parent(), p->transform());
    EXPECT_TRUE(p->leftHand && p->rightHand);
    EXPECT_FALSE(p->throwPosObj->activeSelf());
}

TEST_F(PlayerRigTest, TheHeadTurnsTowardTheNearestEnemyAndTheFixedLookWins) {
    // "Near" is about 8.5 m away at 45 degrees and "Far" about 14.1 m at -45. The friend is
    // closest, at 1.4 m, and has to be passed over.
    load(json::array({enemy("Far", {-10, 0, 10}), enemy("Near", {6, 0, 6}), enemy("Friend", {-1, 0, 1}, true)}));
    step(60 * 6);
    EXPECT_NEAR(yawDeg(), 45, 2);  // toward "Near", past the closer friend

    wc::GameObject::find("Near")->getComponent<Character>()->kill();
    step(60 * 8);
    EXPECT_NEAR(yawDeg(), -45, 2);

    // The fixed look at 90 degrees and the forced look at 0 are set together, so the yaw shows
    // which of them has priority.
    Player::SetFixLookAtPos({10, 2, 0}, 1);
    Player::current()->lockLookAtForceLookPos = true;
    Player::current()->forceLookPos = {0, 2, 10};
    step(60 * 8);
    EXPECT_NEAR(yawDeg(), 90, 2);  // fixed beats forced
    Player::DisableFixLookAtPos();
    step(60 * 8);
    EXPECT_NEAR(yawDeg(), 0, 2);  // forced beats free
}

TEST_F(PlayerRigTest, AnEnemyWithinTheLossDistanceStartsItsAttackAndJustOutsideDoesNot) {
    load(json::array({enemy("Outside", {0, 0, 1.81f})}));
    Character* c = wc::GameObject::find("Outside")->getComponent<Character>();
    c->freeze();  // it stands where it is put
    Player* p = Player::current();
    p->checkLose();
    EXPECT_FALSE(c->isHittingPlayer);
    c->transform()->setPosition({0, 0, 1.79f});
    p->checkLose();
    EXPECT_TRUE(c->isHittingPlayer);
    // 60 frames are 1 s, short of the 1.3 s the attack needs; the next 30 bring it to 1.5 s.
    step(60);
    EXPECT_FALSE(p->isDead);
    step(30);  // 1.3 s after the attack began
    EXPECT_TRUE(p->isDead);
}

TEST_F(PlayerRigTest, TheShakeMovesOnlyTheRenderedViewAndIgnoresASecondShake) {
    load(json::array());
    Player* p = Player::current();
    Player::ShakeCamera(0.3f, 1, 0);
    Player::ShakeCamera(2, 1, 0);  // ignored
    step(5);
    EXPECT_EQ(p->transform()->position(), wc::Vec3(0));
    // 25 frames are about 0.42 s, past the first shake of 0.3 s. Had the 2 s shake been accepted,
    // the flag would still be set.
    step(20);
    EXPECT_FALSE(p->isShakingCamera);
}

TEST_F(PlayerRigTest, AKillerCloserThanHalfTheKillDistanceKillsOnceAndGoes) {
    load(json::array({{{"name", "Barrel"}, {"position", {0, 0, 1.6f}}, {"components", {{{"type", "PlayerKillerBase"}}}}}}));
    step(3);
    Player* p = Player::current();
    EXPECT_TRUE(p->isDead);
    EXPECT_EQ(wc::GameObject::find("Barrel"), nullptr);
    EXPECT_TRUE(PlayerKillerBase::allPlayerKillers().empty());
}

TEST_F(PlayerRigTest, DestroyingTheRigStopsItsTweensAndClearsCurrent) {
    load(json::array());
    Player* p = Player::current();
    p->shakeCamera(5, 1, 0);
    p->showWinVFX();
    EXPECT_GT(wc::Tweens::activeCount(), 0);
    // destroy() takes effect during the next step, so the rig and its tweens are checked after
    // that.
    wc::Engine::destroy(p->gameObject());
    step();
    EXPECT_EQ(Player::current(), nullptr);
    EXPECT_EQ(wc::Tweens::activeCount(), 0);
    Player::ShakeCamera(1, 1, 0);  // no rig: nothing
    // Runs on for a while so that a callback left over from the destroyed rig would have the time
    // to fire.
    step(40);
}

}  // namespace game::test
