/*
 * Routes listener calls to a relay component on the watched object. Each public method asks for
 * the relay of its kind, then adds to or removes from one of that relay's two lists. Enter and
 * exit listeners of one kind therefore share a component but not a list, and an id belongs to the
 * list that issued it.
 */
#include "game/util/CollisionCallbacksHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Relay selects the component type and op is the public method's name, used only in the error
// message. Returns null just for a missing object, which is what the callers test.
template <class Relay> Relay* relayOn(wc::GameObject* obj, const char* op) {
    if (!obj) {
        wc::Log::error(std::string("CollisionCallbacksHelper.") + op + ": no object to watch");
        return nullptr;
    }
    // Looking for an existing relay first keeps listeners added by separate calls on one
    // component, where a later remove can find them.
    if (Relay* r = obj->getComponent<Relay>()) return r;
    return obj->addComponent<Relay>();
}

}  // namespace

CollisionCallbackHelper* CollisionCallbacksHelper::contactRelay(wc::GameObject* obj, const char* op) {
    return relayOn<CollisionCallbackHelper>(obj, op);
}

TriggerCallbackHelper* CollisionCallbacksHelper::triggerRelay(wc::GameObject* obj, const char* op) {
    return relayOn<TriggerCallbackHelper>(obj, op);
}

int CollisionCallbacksHelper::AddOnCollisionEnterCallback(wc::GameObject* obj, CollisionListener fn) {
    auto* r = contactRelay(obj, "AddOnCollisionEnterCallback");
    // With no relay the listener is dropped and 0 comes back, so a caller can tell that nothing
    // was registered.
    return r ? r->collisionEnterEvent.addListener(std::move(fn)) : 0;
}

void CollisionCallbacksHelper::RemoveOnCollisionEnterCallback(wc::GameObject* obj, int id) {
    // A missing object is logged by the relay lookup and the removal is then skipped.
    if (auto* r = contactRelay(obj, "RemoveOnCollisionEnterCallback")) r->collisionEnterEvent.removeListener(id);
}

int CollisionCallbacksHelper::AddOnCollisionExitCallback(wc::GameObject* obj, CollisionListener fn) {
    auto* r = contactRelay(obj, "AddOnCollisionExitCallback");
    return r ? r->collisionExitEvent.addListener(std::move(fn)) : 0;
}

void CollisionCallbacksHelper::RemoveOnCollisionExitCallback(wc::GameObject* obj, int id) {
    if (auto* r = contactRelay(obj, "RemoveOnCollisionExitCallback")) r->collisionExitEvent.removeListener(id);
}

// Trigger overlaps use their own relay type, so an object watched for both contacts and triggers
// carries two relays.
int CollisionCallbacksHelper::AddOnTriggerEnterCallback(wc::GameObject* obj, TriggerListener fn) {
    auto* r = triggerRelay(obj, "AddOnTriggerEnterCallback");
    return r ? r->triggerEnterEvent.addListener(std::move(fn)) : 0;
}

void CollisionCallbacksHelper::RemoveOnTriggerEnterCallback(wc::GameObject* obj, int id) {
    if (auto* r = triggerRelay(obj, "RemoveOnTriggerEnterCallback")) r->triggerEnterEvent.removeListener(id);
}

int CollisionCallbacksHelper::AddOnTriggerExitCallback(wc::GameObject* obj, TriggerListener fn) {
    auto* r = triggerRelay(obj, "AddOnTriggerExitCallback");
    return r ? r->triggerExitEvent.addListener(std::move(fn)) : 0;
}

void CollisionCallbacksHelper::RemoveOnTriggerExitCallback(wc::GameObject* obj, int id) {
    if (auto* r = triggerRelay(obj, "RemoveOnTriggerExitCallback")) r->triggerExitEvent.removeListener(id);
}

}  // namespace game
