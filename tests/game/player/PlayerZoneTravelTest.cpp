/*
 * Times the rig's run from one zone to the next. A fixture places zone A at the origin and zone B
 * ahead of it, links them, and starts the run by killing A's enemies. The rig then waits, walks to
 * the exit, jumps across and may walk on through enter points; B becomes active at the end of the
 * run. Tests step to chosen moments, compare the position with distance divided by speed, and use
 * b->isActive as the sign of arrival. Zones, move points and speeds have to be set before the run
 * starts.
 */
#include <gtest/gtest.h>

#include "tests/support/game/ZoneTest.h"

namespace game::test {
namespace {

class PlayerZoneTravelTest : public ZoneTest {
protected:
    // Zone A at the origin (exit 13 m ahead) with one enemy; zone B at z = 29.
    void build(bool exitPoints, bool enterPoints, float bLength = 13) {
        // The order matters: zones are added to existing roots, move points are assigned to
        // existing zones, and the game starts once all of it is in place.
        player = makePlayer();
        ra = zoneRoot("A", {0, 0, 0}, 1);
        rb = zoneRoot("B", {0, 0, 29}, 1, bLength);
        linkZones();
        if (exitPoints) a->exitPoints = {movePoint(ra, "Out1", {0, 0, 13}, false, 0.2f)};
        // In1 is a jump point at B's origin. In2 lies 6.5 m further and is walked to at half
        // speed.
        if (enterPoints)
            b->enterPoints = {movePoint(rb, "In1", {0, 0, 0}, true), movePoint(rb, "In2", {0, 0, 6.5f}, false, 0, 0.5f)};
        show({ra, rb});
        startGame();
    }
    void linkZones() {
        a = addZone(ra, true);
        b = addZone(rb);
        link(a, b);
    }
    void showAndLeaveA() {
        show({ra, rb});
        startGame();
        leaveA();
    }
    // Clearing the zone of enemies is what starts the hand-over. The ASSERT leaves this helper
    // alone, so after a failure the calling test goes on.
    void leaveA() {
        killAll(a);
        step();
        ASSERT_TRUE(Player::IsZoneSwitching());
    }
    // Rounds to the nearest frame at 60 frames a second: 0.62 s is 37.2 frames, so 37 steps.
    void stepSecs(float s) { step(int(s * 60 + 0.5f)); }
    Player* player = nullptr;
    wc::GameObject *ra = nullptr, *rb = nullptr;
    ActionZone *a = nullptr, *b = nullptr;
};

TEST_F(PlayerZoneTravelTest, WithoutMovePointsTheRigWaitsWalksTheZoneLengthAndJumps) {
    build(false, false);
    leaveA();
    EXPECT_FALSE(player->gotToExitPoint);
    EXPECT_TRUE(player->lockLookAtForceLookPos);
    EXPECT_EQ(player->forceLookPos, wc::Vec3(0, 2, 13)) << "looks at the exit first";
    stepSecs(0.7f);
    EXPECT_NEAR(z(player), 0, 0.01f) << "the switch delay";
    stepSecs(0.6f);  // 1.3 s: half-way along A, 13 m at 13 m/s
    EXPECT_NEAR(z(player), 6.5f, 0.3f);
    stepSecs(0.6f);  // 1.9 s: in the air toward B
    EXPECT_TRUE(player->gotToExitPoint);
    EXPECT_GT(z(player), 13);
    EXPECT_GT(player->transform()->position().y, 0.5f) << "an arc, not a walk";
    EXPECT_FALSE(b->isActive);
    float rest = stepUntil([&] { return b->isActive; }, 5);
    EXPECT_NEAR(1.9f + rest, 2.8f, 0.05f) << "lands after 16 m at 16 m/s";
    EXPECT_NEAR(z(player), 29, 0.05f);
    EXPECT_FALSE(Player::IsZoneSwitching());
    // 3.5 at the landing, already decaying by one frame of the camera update.
    EXPECT_NEAR(player->cameraFollowSpeedMul, 3.5f, 1.f / 60 + 1e-4f);
    EXPECT_FALSE(player->lockLookAtForceLookPos);
    EXPECT_FALSE(b->zoneCharacters[0]->freezed) << "the zone is live when the rig lands";
}

TEST_F(PlayerZoneTravelTest, TheRunFollowsTheExitAndEnterPointsAtTheirSpeeds) {
    build(true, true);
    leaveA();
    // 0.2 s wait, 13 m walk (1 s), 16 m jump (1 s), landing punch 0.22 s, 6.5 m at half speed (1 s).
    stepSecs(0.7f);
    EXPECT_NEAR(z(player), 6.5f, 0.3f);
    stepSecs(0.6f);
    EXPECT_TRUE(player->gotToExitPoint);
    EXPECT_GT(player->transform()->position().y, 0.3f);
    stepSecs(1.f);  // 2.3 s: landed on In1, punching
    // The jump ends at 0.2 + 1 + 1 = 2.2 s and the landing punch at 2.42 s, so at 2.3 s the rig is
    // still at B's origin.
    EXPECT_NEAR(z(player), 29, 0.2f);
    EXPECT_TRUE(Player::IsZoneSwitching());
    stepSecs(0.62f);  // 2.92 s: half-way to In2
    // After 0.5 s of the last walk at 13 * 0.5 = 6.5 m/s the rig is 3.25 m past In1.
    EXPECT_NEAR(z(player), 29 + 3.25f, 0.3f);
    // With enter points the zone goes live at the last of them, not at the landing.
    EXPECT_FALSE(b->isActive);
    float rest = stepUntil([&] { return b->isActive; }, 5);
    EXPECT_NEAR(2.92f + rest, 3.42f, 0.05f);
    EXPECT_NEAR(z(player), 35.5f, 0.05f);
}

TEST_F(PlayerZoneTravelTest, WithoutEnterPointsTheRigJumpsOntoTheEnterMarkerWithoutWaiting) {
    build(true, false);
    leaveA();
    float took = stepUntil([&] { return b->isActive; }, 5);
    // A wait of 0.2 s, a walk of 1 s and a jump of 1 s. The 0.22 s landing punch is not part of
    // the sum here, unlike in the runs with enter points.
    EXPECT_NEAR(took, 0.2f + 1 + 1, 0.05f);
    EXPECT_NEAR(z(player), 29, 0.05f);
    ASSERT_NE(rb->findChild("EnterPoint")->getComponent<ActionZoneMovePoint>(), nullptr) << "the default point";
    EXPECT_TRUE(rb->findChild("EnterPoint")->getComponent<ActionZoneMovePoint>()->isJumpPoint);
}

TEST_F(PlayerZoneTravelTest, WithoutExitPointsTheRigWaitsTheDelayAndWalksFromWhereItStands) {
    build(false, true);
    // Half of the 13 m to the exit is already behind the rig, so the walk takes 0.5 s instead of 1
    // s.
    player->transform()->setPosition({0, 0, 6.5f});
    leaveA();
    // With no exit points given, the marker itself is expected to carry a default move point with
    // the 0.8 s delay.
    auto* def = ra->findChild("ExitPoint")->getComponent<ActionZoneMovePoint>();
    ASSERT_NE(def, nullptr);
    EXPECT_FLOAT_EQ(def->predelay, 0.8f);
    EXPECT_FALSE(def->isJumpPoint);
    float took = stepUntil([&] { return b->isActive; }, 6);
    EXPECT_NEAR(took, 0.8f + 0.5f + 1 + 0.22f + 1, 0.05f);
}

// One bad value per case. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct SpeedCase {
    const char* name;
    float moveSpeed, jumpSpeed, speedCoef;
};

class ZeroSpeedTest : public PlayerZoneTravelTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ZeroSpeedTest, SpeedsOfZeroOrBelowStillEndTheRun) {
    const SpeedCase c = GetParam();
    player = makePlayer();
    // Both legs are 1 cm long, so the run can end within the 5 s limit even at a speed close to
    // zero.
    ra = zoneRoot("A", {0, 0, 0}, 1, 0.01f);
    rb = zoneRoot("B", {0, 0, 0.02f}, 0);
    linkZones();
    a->exitPoints = {movePoint(ra, "Out", {0, 0, 0.01f}, false, 0, c.speedCoef)};
    // Set between linking and starting, which is why this test does its own set-up instead of
    // calling build().
    player->moveSpeed = c.moveSpeed;
    player->jumpSpeed = c.jumpSpeed;
    showAndLeaveA();
    stepUntil([&] { return b->isActive; }, 5);
    EXPECT_TRUE(b->isActive);
    EXPECT_FALSE(Player::IsZoneSwitching());
}

INSTANTIATE_TEST_SUITE_P(Speeds, ZeroSpeedTest,
                         ::testing::Values(SpeedCase{"MoveZero", 0, 16, 1}, SpeedCase{"JumpNegative", 13, -4, 1},
                                           SpeedCase{"CoefZero", 13, 16, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PlayerZoneTravelTest, NoPreviousZoneStartsWhereTheRigStandsWaitsAndSkipsTheExitWalk) {
    build(false, false);
    player->transform()->setPosition({0, 0, 13});
    // Called directly, as no zone was left. With nothing to walk, the run is the 0.8 s delay plus
    // 16 m of jump, from z = 13 to z = 29.
    player->onZoneChange(nullptr, b);
    stepSecs(0.7f);
    EXPECT_NEAR(z(player), 13, 0.01f);
    float took = stepUntil([&] { return !Player::IsZoneSwitching(); }, 5);
    EXPECT_NEAR(0.7f + took, 0.8f + 1, 0.05f);
    EXPECT_NEAR(z(player), 29, 0.05f);
}

TEST_F(PlayerZoneTravelTest, ZonesWithoutMarkersHandOverFromAndToTheirOwnPositions) {
    player = makePlayer();
    // The last argument leaves out the exit and enter markers. The zone positions, z = 0 and z =
    // 16, take their place, so nothing is walked although the length is given as 13.
    ra = zoneRoot("A", {0, 0, 0}, 1, 13, false);
    rb = zoneRoot("B", {0, 0, 16}, 0, 13, false);
    linkZones();
    showAndLeaveA();
    float took = stepUntil([&] { return b->isActive; }, 5);
    EXPECT_NEAR(took, 0.8f + 0 + 1, 0.05f) << "no walk along a zone of length 0, a 16 m jump";
    EXPECT_NEAR(z(player), 16, 0.05f);
}

TEST_F(PlayerZoneTravelTest, ASecondHandOverDuringARunIsIgnored) {
    build(false, false);
    leaveA();
    // The request points back to A while the run to B is under way; the target has to stay B.
    player->onZoneChange(b, a);
    EXPECT_EQ(player->targetZone.get(), b);
}

TEST_F(PlayerZoneTravelTest, TheArrivalLookIsTheNearestEnemyOfTheNewZone) {
    build(false, false);
    leaveA();
    ASSERT_EQ(player->firstTargetNextZone.get(), b->zoneCharacters[0].get());
}

TEST_F(PlayerZoneTravelTest, AnEnemyFarBelowTheEnterPointIsNotTheArrivalLook) {
    player = makePlayer();
    ra = zoneRoot("A", {0, 0, 0}, 1);
    rb = zoneRoot("B", {0, 0, 29}, 0);
    // B has no other enemy, so this one, 5 m below the enter point, is the sole candidate for the
    // look. It is placed before linkZones() so that it exists when the zone is added.
    child(rb, "Low", {0, -5, 4})->addComponent<Character>();
    linkZones();
    showAndLeaveA();
    EXPECT_EQ(player->firstTargetNextZone.get(), nullptr);
    stepSecs(1.9f);  // past the exit: the look goes 10 m ahead of the enter point, 2 m up
    EXPECT_NEAR(player->forceLookPos.y, 2, 0.01f);
    // The height is left out of the distance: the look point is 10 m from the enter point on the
    // ground plane, and its 2 m of height are checked separately.
    EXPECT_NEAR(glm::distance(wc::Vec3(player->forceLookPos.x, 0, player->forceLookPos.z), wc::Vec3(0, 0, 29)), 10,
                0.01f);
}

}  // namespace
}  // namespace game::test
