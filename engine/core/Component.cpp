/*
 * Answers a component's queries even while it has no owning object, and hands enabling, disabling
 * and routine work on to Lifecycle, starting a routine after the checks made here.
 */
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace wc {

// name() returns a reference, so the case without an object needs a string that outlives the call.
static const std::string kNoName;

Component::~Component() = default;

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
const std::string& Component::name() const { return go_ ? go_->name() : kNoName; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (removed_ || !go_ || !go_->activeInHierarchy()) return;
    if (on)
        Lifecycle::enableComponent(this);
    else
        Lifecycle::disableComponent(this);
}

namespace detail {
extern std::vector<unsigned char> gLiveSkip;
}

void Component::skipHook(unsigned char hook) {
    // liveIndex_ is -1 without a slot; unchecked, the cast would make it a huge index. Bits add
    // up: hooks 1 and 2 give 3.
    if (liveIndex_ >= 0 && size_t(liveIndex_) < detail::gLiveSkip.size()) detail::gLiveSkip[size_t(liveIndex_)] |= hook;
}

bool Component::isActiveAndEnabled() const { return !removed_ && enabledCalled_; }

std::string Component::typeName() const { return registeredTypeName(this); }

void Component::warnInactive() const {
    Log::warn("routine not started: " + name() + " (" + typeName() + ") is not active");
}

RoutineId Component::startRoutine(Routine r) {
    if (removed_ || !go_ || !go_->activeInHierarchy() || isBeingDestroyed()) {
        warnInactive();
        return -1;
    }
    return Lifecycle::startRoutine(this, r.release());
}

void Component::stopRoutine(RoutineId id) { Lifecycle::stopRoutine(this, id); }
void Component::stopAllRoutines() { Lifecycle::stopRoutines(this); }

}  // namespace wc
