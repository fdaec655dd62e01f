#pragma once
#include "engine/core/Fields.h"

namespace game {

// One A/B group's record; the group count is what matters.
struct ABTestSetting {
    bool TMP_VAL = false;

    static void describe(wc::RecordBuilder<ABTestSetting>& b) { b.field("TMP_VAL", &ABTestSetting::TMP_VAL); }
};

}  // namespace game
