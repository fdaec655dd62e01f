#pragma once
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace wc {

class GameObject;

enum class PointerEventKind { Enter, Exit, Down, Up, Click };

inline constexpr unsigned pointerBit(PointerEventKind t) { return 1u << unsigned(t); }
inline constexpr unsigned kAllPointerEvents = 0x1F;

// What the event system knows of the pointer when it sends an event.
struct PointerEvent {
    Vec2 position{0, 0};       // screen pixels, origin bottom-left
    Vec2 pressPosition{0, 0};  // where the current (or last) press began
    // The object under the pointer (the topmost hit graphic's object), if any.
    Ref<GameObject> pointerCurrent;
    // The object that took the press (its down handler, else its click handler).
    Ref<GameObject> pointerPress;
    // The object first hit by the press, handler or not.
    Ref<GameObject> rawPointerPress;
};

}  // namespace wc
