/*
 * Holds four texture-coordinate bounds, zero by default, and lists them by name for the engine's
 * record builder.
 */
#pragma once
#include "engine/core/Fields.h"

namespace game {

// A texture-coordinate rectangle.
struct UVRectDef {
    float minU = 0, maxU = 0, minV = 0, maxV = 0;

    static void describe(wc::RecordBuilder<UVRectDef>& b) {
        b.field("minU", &UVRectDef::minU).field("maxU", &UVRectDef::maxU);
        b.field("minV", &UVRectDef::minV).field("maxV", &UVRectDef::maxV);
    }
};

}  // namespace game
