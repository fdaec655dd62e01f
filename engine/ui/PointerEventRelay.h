#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace wc {

// Hands the pointer events of its object to callbacks set from code, in the order they
// were added; the object takes only the event types that have an entry.
class PointerEventRelay final : public Component, public PointerHandler {
public:
    static void registerType();
    using Callback = std::function<void(const PointerEvent&)>;

    void add(PointerEventKind type, Callback fn);
    void clear() { entries_.clear(); }

    unsigned pointerEventMask() const override;
    void onPointerEvent(PointerEventKind type, const PointerEvent& e) override;

private:
    std::vector<std::pair<PointerEventKind, Callback>> entries_;
};

}  // namespace wc
