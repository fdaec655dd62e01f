#pragma once
#include "game/util/CollisionCallbackHelper.h"
#include "game/util/TriggerCallbackHelper.h"

namespace wc {
class GameObject;
}

namespace game {

// Lets code listen to contacts and trigger overlaps on objects it does not sit on. Each
// call reuses the object's relay of its kind or attaches one (removes too, leaving an
// empty relay). An add returns the listener's id, which the matching remove takes;
// a missing object is logged and gives id 0.
class CollisionCallbacksHelper {
public:
    using CollisionListener = CollisionCallbackHelper::MyCollisionEvent::Listener;
    using TriggerListener = TriggerCallbackHelper::MyColliderEvent::Listener;

    static int AddOnCollisionEnterCallback(wc::GameObject* obj, CollisionListener fn);
    static void RemoveOnCollisionEnterCallback(wc::GameObject* obj, int id);
    static int AddOnCollisionExitCallback(wc::GameObject* obj, CollisionListener fn);
    static void RemoveOnCollisionExitCallback(wc::GameObject* obj, int id);
    static int AddOnTriggerEnterCallback(wc::GameObject* obj, TriggerListener fn);
    static void RemoveOnTriggerEnterCallback(wc::GameObject* obj, int id);
    static int AddOnTriggerExitCallback(wc::GameObject* obj, TriggerListener fn);
    static void RemoveOnTriggerExitCallback(wc::GameObject* obj, int id);

private:
    static CollisionCallbackHelper* contactRelay(wc::GameObject* obj, const char* op);
    static TriggerCallbackHelper* triggerRelay(wc::GameObject* obj, const char* op);
};

}  // namespace game
