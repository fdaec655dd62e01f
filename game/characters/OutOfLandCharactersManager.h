#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

// Run-wide: in a running level that asks for it, tests one character a frame (the one
// that waited longest) for ground below and kills it when there is none.
class OutOfLandCharactersManager : public wc::Component {
public:
    uint32_t raycastMask = 0;
    wc::Vec3 dir{0, -1, 0};

    void onCreate() override;
    void onUpdate() override;
};

}  // namespace game
