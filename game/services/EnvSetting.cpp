/*
 * Lets an environment variable replace a setting's built-in value.
 */
#include "game/services/EnvSetting.h"

#include <cstdlib>

namespace game {

void EnvSetting::apply(std::string& value, const char* variable) {
    const char* v = std::getenv(variable);
    if (v && *v) value = v;
}

}  // namespace game
