/*
 * Runs a zone's one-time effects when the zone is entered or left. The two zone hooks in the
 * header lead to activate, which latches the record and then either releases at once or schedules
 * the release.
 */
#include "game/level/ActionaZoneChangeActionData.h"

#include "engine/animation/Animation.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

void ActionaZoneChangeActionData::activate(const wc::Object* owner) {
    if (activated) return;
    // Latched before the delay starts, so a second call during the wait schedules nothing.
    activated = true;
    if (activateDelay <= 0) {
        release();
        return;
    }
    wc::Ref<const wc::Object> alive(owner);
    ActionaZoneChangeActionData* self = this;
    wc::Tweens::delayedCall(activateDelay, [alive, self] {
        if (alive) self->release();
    });
}

void ActionaZoneChangeActionData::release() {
    for (auto& a : animationsToPlay)
        if (a) a->play();
    for (auto& o : objectToActivate)
        if (o) o->setActive(true);
    // Hiding comes after showing, so an object in both lists ends up hidden.
    for (auto& o : objectToDeactivate)
        if (o) o->setActive(false);
}

void ActionaZoneChangeActionData::describe(wc::RecordBuilder<ActionaZoneChangeActionData>& b) {
    b.field("isEnterTrigger", &ActionaZoneChangeActionData::isEnterTrigger)
        .field("activateDelay", &ActionaZoneChangeActionData::activateDelay)
        .field("animationsToPlay", &ActionaZoneChangeActionData::animationsToPlay)
        .field("objectToActivate", &ActionaZoneChangeActionData::objectToActivate)
        .field("objectToDeactivate", &ActionaZoneChangeActionData::objectToDeactivate)
        .field("activated", &ActionaZoneChangeActionData::activated);
}

}  // namespace game
