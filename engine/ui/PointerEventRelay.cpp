/*
 * Filters an object's pointer events by kind and passes them to stored callbacks; without entries
 * the mask is zero.
 */
#include "engine/ui/PointerEventRelay.h"

#include "engine/core/TypeRegistry.h"

namespace wc {

void PointerEventRelay::registerType() { TypeRegistry::add<PointerEventRelay>("PointerEventRelay"); }

void PointerEventRelay::add(PointerEventKind type, Callback fn) { entries_.emplace_back(type, std::move(fn)); }

unsigned PointerEventRelay::pointerEventMask() const {
    unsigned m = 0;
    for (auto& [t, _] : entries_) m |= pointerBit(t);
    return m;
}

void PointerEventRelay::onPointerEvent(PointerEventKind type, const PointerEvent& e) {
    // Entries added by a callback wait for the next event.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i)
        if (entries_[i].first == type) {
            // Calls a copy, because a callback that adds or clears entries may destroy the stored
            // function while it runs.
            Callback fn = entries_[i].second;
            fn(e);
        }
}

}  // namespace wc
