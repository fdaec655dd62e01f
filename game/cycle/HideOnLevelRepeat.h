#pragma once
#include "engine/core/Component.h"

namespace game {

// Hidden once the level list has wrapped and templates repeat (the level number is no
// longer the template's own number).
class HideOnLevelRepeat : public wc::Component {
public:
    void onStart() override;
};

}  // namespace game
