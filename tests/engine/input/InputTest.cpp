/*
 * Feeds pointer and key events by hand or from a script, steps frames, and checks what Input
 * reports in each. Events fed between two steps become visible at the next step, so each test
 * feeds first, steps, and then reads. Down and up are edges that last one frame, while held and
 * touch data describe the current state. Scripts go through the same pointer state, but their
 * entries wait for a frame or a time, and a script with a bad entry is refused as a whole.
 */
#include "engine/input/Input.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class InputTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installInput();
        // The script queue is static, so entries left by another test would otherwise feed this
        // one.
        InputScript::clear();
        // The height of 1280 matters to the script test, which flips y against it.
        Application::setScreen(720, 1280, 320);
    }
    // Totals over a stretch of frames. A down or up count above 1 would mean that an edge was
    // reported again in a later frame.
    struct Seen {
        int down = 0, up = 0, heldFrames = 0;
    };
    // Steps `frames` frames, counting what the pointer reported in each.
    Seen run(int frames) {
        Seen s;
        for (int i = 0; i < frames; ++i) {
            step();
            // Each bool adds 0 or 1. Reading comes after step, which is what takes in the fed
            // events.
            s.down += Input::pointerDown();
            s.up += Input::pointerUp();
            s.heldFrames += Input::pointerHeld();
        }
        return s;
    }
};

TEST_F(InputTest, PressAndReleaseAreEachSeenOnceAndPositionStays) {
    Input::feedPointer(PointerEventType::Down, 0, {100, 200});
    Seen a = run(3);
    EXPECT_EQ(a.down, 1);
    EXPECT_EQ(a.heldFrames, 3);
    Input::feedPointer(PointerEventType::Move, 0, {150, 260});
    step();
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Moved);
    // The delta is measured from the last position: (150, 260) minus (100, 200).
    EXPECT_EQ(Input::touch(0).deltaPosition, Vec2(50, 60));
    Input::feedPointer(PointerEventType::Up, 0, {160, 270});
    Seen b = run(3);
    EXPECT_EQ(b.up, 1);
    EXPECT_EQ(b.down, 0);
    // The frame of the release already counts as not held, so the total is 0, not 1.
    EXPECT_EQ(b.heldFrames, 0);
    // The pointer keeps the place of the release even after its touch is gone.
    EXPECT_EQ(Input::pointerPosition(), Vec2(160, 270));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapBetweenTwoFramesGivesDownAndUpInOneFrame) {
    Input::feedPointer(PointerEventType::Down, 0, {10, 10});
    Input::feedPointer(PointerEventType::Up, 0, {10, 10});
    // Both events fall into this one frame. Neither edge may be lost, or quick taps would go
    // unnoticed at low frame rates.
    step();
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    // The ended touch stays listed for this frame so that its Ended phase can be read, and is gone
    // after the next step.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Ended);
    step();
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SecondFingerKeepsThePointerDownUntilBothLift) {
    Input::feedPointer(PointerEventType::Down, 0, {10, 10});
    Input::feedPointer(PointerEventType::Down, 1, {50, 50});
    step();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::feedPointer(PointerEventType::Up, 0, {10, 10});
    step();
    EXPECT_FALSE(Input::pointerUp());
    EXPECT_TRUE(Input::pointerHeld());
    // The pointer jumps to the finger that is still down.
    EXPECT_EQ(Input::pointerPosition(), Vec2(50, 50));
    Input::feedPointer(PointerEventType::Up, 1, {55, 50});
    step();
    EXPECT_TRUE(Input::pointerUp());
    // A move without a press, or a repeated down, changes nothing.
    Input::feedPointer(PointerEventType::Move, 3, {1, 1});
    step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysReportEdgesOnce) {
    Input::feedKey(KeyCode::LeftArrow, true);
    step();
    EXPECT_TRUE(Input::keyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::key(KeyCode::LeftArrow));
    // With no new key event the edge is gone after one frame, while the key itself still reads as
    // pressed.
    step();
    EXPECT_FALSE(Input::keyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::key(KeyCode::LeftArrow));
    Input::feedKey(KeyCode::LeftArrow, false);
    step();
    EXPECT_TRUE(Input::keyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::key(KeyCode::LeftArrow));
}

TEST_F(InputTest, ScriptFeedsByFrameAndTimeFromTheTopLeft) {
    std::string err;
    // The entries are listed out of order on purpose of coverage: the one for frame 2 must fire
    // while the earlier listed one still waits for 0.1 s.
    ASSERT_TRUE(InputScript::parse(nlohmann::json::parse(R"([
        {"time": 0.1, "type": "up", "x": 300, "y": 1000},
        {"frame": 2, "type": "down", "x": 100, "y": 280}
    ])"), err)) << err;
    step();
    EXPECT_FALSE(Input::pointerHeld());
    step();
    EXPECT_TRUE(Input::pointerDown());
    // Script y counts down from the top, so 280 on a screen 1280 high becomes 1280 - 280 = 1000.
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 1000));
    run(3);  // 5 frames: 0.083 s
    EXPECT_TRUE(Input::pointerHeld());
    step();  // 0.1 s
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vec2(300, 280));
    EXPECT_EQ(InputScript::remaining(), 0);
}

TEST_F(InputTest, MalformedScriptsAreRefusedWithOneReason) {
    // Each string is valid JSON but breaks a rule of the script format: a top-level array, exactly
    // one of frame and time, a whole frame that is not negative, a known type, numeric coordinates
    // and id, and entries that are objects.
    const char* bad[] = {
        R"({"frame": 1})",
        R"([{"type": "down", "x": 1, "y": 2}])",
        R"([{"frame": 1, "time": 2, "type": "down", "x": 1, "y": 2}])",
        R"([{"frame": -1, "type": "down", "x": 1, "y": 2}])",
        R"([{"frame": 1.5, "type": "down", "x": 1, "y": 2}])",
        R"([{"frame": 1, "type": "tap", "x": 1, "y": 2}])",
        R"([{"frame": 1, "type": "down", "x": "1", "y": 2}])",
        R"([{"frame": 1, "type": "down", "x": 1, "y": 2, "id": "a"}])",
        R"([3])",
    };
    for (const char* b : bad) {
        std::string err;
        EXPECT_FALSE(InputScript::parse(nlohmann::json::parse(b), err)) << b;
        EXPECT_FALSE(err.empty()) << b;
        EXPECT_EQ(err.find('\n'), std::string::npos);
        // A refused script leaves nothing queued.
        EXPECT_EQ(InputScript::remaining(), 0);
    }
    std::string file = dataDir() + "/in.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // reads it. Broken syntax is tested through load because the plain json parse above would
    // throw on it.
    std::ofstream(file) << "[{\"frame\": 1,";
    std::string err;
    EXPECT_FALSE(InputScript::load(file, err));
    EXPECT_NE(err.find("not valid JSON"), std::string::npos);
    // A file that does not exist is also reported by returning false.
    EXPECT_FALSE(InputScript::load(dataDir() + "/none.json", err));
}

}  // namespace
}  // namespace wc
