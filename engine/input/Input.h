#pragma once
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace wc {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class PointerEventType { Down, Move, Up, Cancel };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition{0, 0};  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Touches and the mouse as one pointer, and a few keys. Events are fed at any time
// (platform, scripted input, tests) and take effect at the next frame's start, so every
// part of a frame sees the same state. The left mouse button is a touch like a finger.
class Input {
public:
    // --- the pointer: down while any touch is down, at the first touch's position ---
    // Pressed and released are each true in exactly one frame (both in one frame when a
    // tap starts and ends between two frames).
    static bool pointerDown() { return down_; }
    static bool pointerHeld() { return held_; }
    static bool pointerUp() { return up_; }
    // Kept after release: the last place the pointer was.
    static Vec2 pointerPosition() { return position_; }

    // Touches of this frame, in the order they began; ended ones stay for the frame in
    // which they ended.
    static int touchCount() { return int(touches_.size()); }
    static const Touch& touch(int index);
    static const std::vector<Touch>& touches() { return touches_; }

    static bool key(KeyCode k) { return keys_[int(k)]; }
    static bool keyDown(KeyCode k) { return keysDown_[int(k)]; }
    static bool keyUp(KeyCode k) { return keysUp_[int(k)]; }

    static void feedPointer(PointerEventType type, int id, const Vec2& screen);
    static void feedKey(KeyCode k, bool down);

    // A screen over the game (advertisement, consent) takes the pointer for this frame:
    // the rest of the frame sees no touch, and fingers already down stay with the screen.
    static void consume();

    // Applies the fed events: the input system calls it at every frame's start.
    static void beginFrame();
    static void reset();

private:
    struct Event {
        bool isKey;
        PointerEventType type;
        int id;
        Vec2 pos;
        KeyCode key;
        bool keyDown;
    };
    static void apply(const Event& e);
    static Touch* find(int id);

    static inline std::vector<Event> queue_;
    static inline std::vector<Touch> touches_;
    static inline bool down_ = false, held_ = false, up_ = false;
    static inline Vec2 position_{0, 0};
    static inline bool keys_[int(KeyCode::Count)] = {};
    static inline bool keysDown_[int(KeyCode::Count)] = {};
    static inline bool keysUp_[int(KeyCode::Count)] = {};
};

}  // namespace wc
