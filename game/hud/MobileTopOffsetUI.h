#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

// Moves parts of an interface down by 3.5 % of the canvas height on tall, narrow screens,
// so that they clear the top edge of the display. Acts once, before the first frame.
class MobileTopOffsetUI : public wc::Component {
public:
    // Direct children to move, separated by commas; white space around a name is ignored.
    std::string offsetObjectChildsNames;
    std::vector<wc::Ref<wc::GameObject>> addonOffsetObjects;
    // Only when the canvas's width / height is below this.
    float minScreenAspectRatio = 0.5f;

    void onStart() override;
};

}  // namespace game
