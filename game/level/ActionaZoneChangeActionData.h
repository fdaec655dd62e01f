#pragma once
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace wc {
class Animation;
class GameObject;
}  // namespace wc

namespace game {

// What a zone does when it becomes active (an enter record) or is left: play animations,
// show and hide objects, at once or after a delay on real time. Fires once.
struct ActionaZoneChangeActionData {
    bool isEnterTrigger = true;
    float activateDelay = 0;
    std::vector<wc::Ref<wc::Animation>> animationsToPlay;
    std::vector<wc::Ref<wc::GameObject>> objectToActivate;
    std::vector<wc::Ref<wc::GameObject>> objectToDeactivate;
    bool activated = false;

    // Fires once: the effects now, or after `activateDelay` seconds of real time. The owner
    // keeps the record alive: a delayed release is dropped once the owner is gone.
    void activate(const wc::Object* owner);
    // The effects now; destroyed entries are skipped.
    void release();
    void onZoneActivate(const wc::Object* owner) {
        if (isEnterTrigger) activate(owner);
    }
    void onZoneDectivate(const wc::Object* owner) {
        if (!isEnterTrigger) activate(owner);
    }

    static void describe(wc::RecordBuilder<ActionaZoneChangeActionData>& b);
};

}  // namespace game
