/*
 * Ties physics into the engine's frame: installPhysics makes the component types known, applies
 * the default settings, then hands the engine callbacks that drive PhysicsWorld. The engine later
 * calls these for each fixed step, before drawing and at a run reset. The dump section reads that
 * same world state back as JSON.
 */
#include "engine/physics/PhysicsModule.h"

#include <nlohmann/json.hpp>

#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Euler.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace wc {
namespace {

nlohmann::json vec(const Vec3& v) { return {v.x, v.y, v.z}; }

// Where every body is and whether it has come to rest.
nlohmann::json dumpState() {
    nlohmann::json bodies = nlohmann::json::array();
    // Covers just the bodies now in the world, in the order they joined; a disabled Rigidbody has
    // left this list.
    for (Rigidbody* b : PhysicsWorld::bodies()) {
        nlohmann::json o;
        o["object"] = objectPath(b->gameObject());
        o["position"] = vec(b->position());
        o["rotation"] = vec(eulerFromQuat(b->rotation()));
        o["velocity"] = vec(b->velocity());
        o["sleeping"] = b->isSleeping();
        o["kinematic"] = b->isKinematic();
        bodies.push_back(o);
    }
    nlohmann::json j;
    j["steps"] = PhysicsWorld::stepCount();
    j["gravity"] = vec(Physics::gravity());
    j["bodies"] = bodies;
    j["touchingPairs"] = ContactEvents::touchingPairs();
    return j;
}

}  // namespace

void installPhysics() {
    // The "physics" system doubles as the installed mark, so a second call leaves before
    // registering a type or callback twice.
    if (Engine::hasSystem("physics")) return;
    Collider::registerBase();
    BoxCollider::registerType();
    SphereCollider::registerType();
    CapsuleCollider::registerType();
    MeshCollider::registerType();
    CharacterController::registerType();
    Rigidbody::registerType();
    Joint::registerBase();
    FixedJoint::registerType();
    HingeJoint::registerType();
    CharacterJoint::registerType();
    ConfigurableJoint::registerType();
    Physics::resetSettings();
    Engine::addSystem(Phase::FixedStep, 0, "physics", [] {
        // PhysicsWorld::step() would create the world through world(), so this check spares a run
        // without physics that cost.
        if (PhysicsWorld::exists()) PhysicsWorld::step();
    });
    Engine::addSystem(Phase::Render, -100, "physics.interpolate", [] { PhysicsWorld::interpolate(); });
    Engine::onRunReset("physics", [] {
        // The next world is built on first use and takes its gravity and solver iterations from
        // the settings restored here.
        PhysicsWorld::reset();
        Physics::resetSettings();
    });
    Dump::addSection("physics", dumpState);
}

}  // namespace wc
