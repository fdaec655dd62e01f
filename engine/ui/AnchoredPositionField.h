#pragma once
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

namespace wc {

class RectTransform;

// The anchored position as a registered field. Loaded from content it places the
// object; a copy or a dump reads the live value instead, since a tween or a plain
// transform move may have shifted the object since the value was last set.
struct AnchoredPositionField {
    Vec2 value{0, 0};
    RectTransform* owner = nullptr;
    // Set on a clone: its copied transform already sits where the original was.
    bool copied = false;
};

template <> struct FieldIO<AnchoredPositionField> {
    static constexpr FieldKind kind = FieldKind::Vec2;
    static void read(AnchoredPositionField& v, const json& j, LoadContext& c);
    static json write(const AnchoredPositionField& v);
    static void copy(const AnchoredPositionField& s, AnchoredPositionField& d, const CloneMap&);
};

}  // namespace wc
