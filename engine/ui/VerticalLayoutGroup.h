#pragma once
#include "engine/ui/LayoutGroup.h"

namespace wc {

// Children in a column from top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    static void registerType();
    bool vertical() const override { return true; }
};

}  // namespace wc
