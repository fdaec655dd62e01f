#pragma once
#include "engine/ui/LayoutGroup.h"

namespace wc {

// Children in a row from left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    static void registerType();
    bool vertical() const override { return false; }
};

}  // namespace wc
