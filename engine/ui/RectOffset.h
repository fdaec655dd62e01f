/*
 * Holds four integer insets, gives their sum per axis for taking off a rectangle's size, and lists
 * them as named fields for records.
 */
#pragma once
#include "engine/core/Fields.h"

namespace wc {

// Padding inside a rectangle, in whole canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;

    static void describe(RecordBuilder<RectOffset>& b) {
        b.field("left", &RectOffset::left).field("right", &RectOffset::right).field("top", &RectOffset::top).field("bottom", &RectOffset::bottom);
    }
};

}  // namespace wc
