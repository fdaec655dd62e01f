#pragma once
#include <nlohmann/json.hpp>

namespace game {

// The "settings" section of state dumps: counters, the loaded level template and theme,
// the roster and the A/B group.
class GameSettingsDump {
public:
    static nlohmann::json state();
};

}  // namespace game
