#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace wc {

// A selectable that reports a click when the pointer is released over it after a press
// on it, while it is usable.
class Button : public Selectable {
public:
    static void registerType();
    UIEvent<>& onClick() { return onClick_; }

protected:
    void onClick(const PointerEvent&) override { onClick_.invoke(); }

private:
    UIEvent<> onClick_;
};

}  // namespace wc
