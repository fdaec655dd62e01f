#pragma once
#include "engine/ui/PointerEvent.h"

namespace wc {

// Implemented by components that take pointer events from the event system. Events go
// to the hit object or the nearest parent with a handler for them; only active and
// enabled components get them.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The events this handler takes: pointerBit(...) values or-ed together.
    virtual unsigned pointerEventMask() const = 0;
    virtual void onPointerEvent(PointerEventKind type, const PointerEvent& e) = 0;
};

}  // namespace wc
