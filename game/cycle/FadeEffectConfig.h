#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace game {

// On a fader template: what to hide once the new scene has loaded (its bar, say).
class FadeEffectConfig : public wc::Component {
public:
    std::vector<wc::Ref<wc::GameObject>> objectToHideOnSceneLoad;
};

}  // namespace game
