/*
 * Enters the HUD components in the type registry by name, with those members that are to be
 * reachable as fields. The compiler checks the member pointers but not the strings beside them, so
 * a renamed member needs a look at both.
 */
#include "game/hud/HudTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/hud/AttractAnimation.h"
#include "game/hud/ButtonStated.h"
#include "game/hud/MobileTopOffsetUI.h"
#include "game/hud/UIManager.h"

namespace game {

void registerHudTypes() {
    using wc::TypeRegistry;
    // No fields are given, as UIManager finds its parts by child name.
    TypeRegistry::add<UIManager>("UIManager");
    TypeRegistry::add<ButtonStated>("ButtonStated")
        .field("normalState", &ButtonStated::normalState)
        .field("pressedState", &ButtonStated::pressedState)
        .field("disabledState", &ButtonStated::disabledState);
    // The timing fields are read when the delay or the pulses start, so a later change counts from
    // the next startAnimation().
    TypeRegistry::add<AttractAnimation>("AttractAnimation")
        .field("startAutomaticaly", &AttractAnimation::startAutomaticaly)
        .field("resetOnClick", &AttractAnimation::resetOnClick)
        .field("startDelay", &AttractAnimation::startDelay)
        .field("numRepeatsInCycle", &AttractAnimation::numRepeatsInCycle)
        .field("numCycles", &AttractAnimation::numCycles)
        .field("repeatsTimeInterval", &AttractAnimation::repeatsTimeInterval)
        .field("animScaleFactor", &AttractAnimation::animScaleFactor)
        .field("animSpeedCoef", &AttractAnimation::animSpeedCoef);
    // onStart() reads these once, so values set after it have no effect.
    TypeRegistry::add<MobileTopOffsetUI>("MobileTopOffsetUI")
        .field("offsetObjectChildsNames", &MobileTopOffsetUI::offsetObjectChildsNames)
        .field("addonOffsetObjects", &MobileTopOffsetUI::addonOffsetObjects)
        .field("minScreenAspectRatio", &MobileTopOffsetUI::minScreenAspectRatio);
}

}  // namespace game
