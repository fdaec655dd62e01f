/*
 * Keeps the shared list of enabled lights: added once on enable, removed on disable or destroy.
 */
#include "engine/render/Light.h"

#include <algorithm>

namespace wc {

void Light::onEnable() {
    if (std::find(active_.begin(), active_.end(), this) == active_.end()) active_.push_back(this);
}
void Light::onDisable() { std::erase(active_, this); }
void Light::onDestroy() { std::erase(active_, this); }

}  // namespace wc
