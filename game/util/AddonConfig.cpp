/*
 * Writes the captured time settings to the engine at creation; isnan is needed because NaN never
 * equals itself, so comparing with kUnset would not work.
 */
#include "game/util/AddonConfig.h"

#include <cmath>

#include "engine/core/Time.h"

namespace game {

void AddonConfig::onCreate() { apply(); }

void AddonConfig::apply() const {
    if (!std::isnan(fixedTimestep)) wc::Time::setFixedDeltaTime(fixedTimestep);
    if (!std::isnan(maximumAllowedTimestep)) wc::Time::setMaximumDeltaTime(maximumAllowedTimestep);
    if (!std::isnan(timeScale)) wc::Time::setTimeScale(timeScale);
}

}  // namespace game
