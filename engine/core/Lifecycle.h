#pragma once
// Engine-internal: hook dispatch and bookkeeping shared by GameObject, Component,
// routines and the frame loop. Not for game code.
#include <vector>

#include "engine/core/Routine.h"

namespace wc {

class Component;
class GameObject;
class Object;
class Scene;

// Builds object trees without running hooks until the whole tree exists (loaders, clones).
struct ObjectBuilder {
    static GameObject* newObject(GameObject* parent, Scene* scene);
    static void setActiveSelfRaw(GameObject* go, bool on);
    // A tree built ahead of the frame that wants it: objects made while `made` is set get
    // no id and do not go live (no frame pass sees them). giveIds later gives them their
    // ids and live slots in the order they were made, as if they were made then. Not
    // nested; null ends it.
    static void holdIds(std::vector<Object*>* made);
    static void giveIds(const std::vector<Object*>& made);
    // Clears the building state below `root` and runs the creation hooks.
    static void finish(GameObject* root);
    static void clearBuilding(GameObject* go);
};

class Lifecycle {
public:
    static void registerLive(Component* c);
    static void unregisterLive(Component* c);
    // Runs onCreate / onEnable for every component below `go` that is now active.
    static void activateTree(GameObject* go);
    // Runs onDisable (and stops routines) for components below `go` no longer active.
    static void deactivateTree(GameObject* go);
    static void enableComponent(Component* c);
    static void disableComponent(Component* c);
    static void createAndEnable(Component* c);

    static RoutineId startRoutine(Component* owner, Routine::Handle h);
    static void stopRoutine(Component* owner, RoutineId id);
    static void stopRoutines(Component* owner);
    static void runRoutines(bool endOfFrame);
    static void clearRoutines();
    static int routineCount();

    static void markTree(GameObject* go);
    static void compactLive();
};

}  // namespace wc
