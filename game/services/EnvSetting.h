#pragma once
#include <string>

namespace game {

// Keys and ids of the outside services are settings on their scene objects with
// placeholder values; a release build or a developer's machine gives the real ones
// through the environment, so they never sit in content. Values are never logged.
class EnvSetting {
public:
    // `value` becomes the variable's value when the variable is set and not empty.
    static void apply(std::string& value, const char* variable);
};

}  // namespace game
