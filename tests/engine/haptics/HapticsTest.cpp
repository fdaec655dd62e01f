/*
 * Checks that haptic calls are recorded with their kind and frame, that switching haptics off
 * drops them, and that a new run restores the starting state. The calls are static and share one
 * record, which the tests read back through played, count and the state dump.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

#include "engine/core/Dump.h"
#include "engine/haptics/HapticsModule.h"
#include "tests/support/EngineTest.h"

namespace wc::test {
namespace {

class HapticsTest : public EngineTest {
protected:
    // Haptics are installed on top of the prepared engine, so the base set-up goes first.
    void SetUp() override {
        EngineTest::SetUp();
        installHaptics();
    }
};

TEST_F(HapticsTest, EveryKindIsRecordedInOrderWithItsFrame) {
    step(3);
    Haptics::light();
    Haptics::medium();
    Haptics::heavy();
    Haptics::selection();
    Haptics::success();
    Haptics::warning();
    Haptics::failure();
    const HapticKind order[] = {HapticKind::Light,   HapticKind::Medium,  HapticKind::Heavy,  HapticKind::Selection,
                                HapticKind::Success, HapticKind::Warning, HapticKind::Failure};
    // Stops the test on a wrong size, because the loop below indexes seven entries.
    ASSERT_EQ(Haptics::played().size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Haptics::played()[i].kind, order[i]);
        EXPECT_EQ(Haptics::played()[i].frame, 3);
    }
    EXPECT_STREQ(hapticName(HapticKind::Selection), "selection");
    EXPECT_EQ(Dump::state()["haptics"]["ticks"][1]["kind"], "medium");
}

TEST_F(HapticsTest, OffGivesNothingUntilOnAgain) {
    Haptics::setEnabled(false);
    Haptics::medium();
    EXPECT_TRUE(Haptics::played().empty());
    Haptics::setEnabled(true);
    // The count of 1 afterwards shows that the call made while off was dropped, not saved up.
    Haptics::medium();
    Haptics::light();
    EXPECT_EQ(Haptics::count(HapticKind::Medium), 1);
    EXPECT_EQ(Haptics::count(HapticKind::Heavy), 0);
}

TEST_F(HapticsTest, ANewRunStartsOnAndEmpty) {
    Haptics::light();
    // Moves both the switch and the record away from their starting values, so that the reset has
    // something to undo.
    Haptics::setEnabled(false);
    Engine::resetRun();
    EXPECT_TRUE(Haptics::enabled());
    EXPECT_TRUE(Haptics::played().empty());
}

}  // namespace
}  // namespace wc::test
