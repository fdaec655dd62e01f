#pragma once
#include <string>

#include "engine/core/Component.h"

namespace wc {
class Text;
}

namespace game {

// Writes the level number, after a prefix, into the first text on its object or below.
class LevelTF : public wc::Component {
public:
    std::string prefix = "LEVEL";
    wc::Ref<wc::Text> tf;

    void onStart() override;
};

}  // namespace game
