/*
 * Drives the enabled puppets from the engine's phases and reports the state of all live ones. Two
 * fixed steps enclose the physics step, and a third step follows animation; all three share one
 * walker that copes with the live list changing under it.
 */
#include "engine/puppet/PuppetModule.h"

#include <nlohmann/json.hpp>

#include "engine/core/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/HumanoidRig.h"
#include "engine/puppet/Puppet.h"

namespace wc {
namespace {

template <class F> void eachPuppet(F&& f) {
    // A step may switch puppets off: walk a copy, kept between steps so its storage stays.
    static std::vector<Puppet*> copy;
    static bool walking = false;
    // A walk started inside another would overwrite the copy being iterated, so it fills its own
    // list.
    std::vector<Puppet*> nested;
    std::vector<Puppet*>& all = walking ? nested : copy;
    all.assign(Puppet::live().begin(), Puppet::live().end());
    bool outer = !walking;
    walking = true;
    // Checked at each puppet's turn, so one switched off earlier in the same walk is skipped.
    for (Puppet* p : all)
        if (p->isActiveAndEnabled()) f(p);
    // Only the outermost walk clears the flag; otherwise a second nested walk would take the copy
    // still in use.
    if (outer) walking = false;
}

nlohmann::json dumpState() {
    // Indexed by the mode's value, so it must follow the order of PuppetMode.
    static const char* kModes[] = {"Active", "Kinematic", "Disabled"};
    nlohmann::json list = nlohmann::json::array();
    for (Puppet* p : Puppet::live()) {
        nlohmann::json o;
        o["object"] = objectPath(p->gameObject());
        o["mode"] = kModes[int(p->mode())];
        o["initiated"] = p->initiated();
        o["pinWeight"] = p->pinWeight();
        o["muscleWeight"] = p->muscleWeight();
        o["bodies"] = p->muscles().size();
        if (Rigidbody* hips = p->bodyForBone(RagdollBone::Hips)) {
            Vec3 h = hips->position();
            o["hips"] = {h.x, h.y, h.z};
        }
        list.push_back(o);
    }
    return list;
}

}  // namespace

void installPuppet() {
    installPhysics();
    // This system's name doubles as the mark that the rest is installed.
    if (Engine::hasSystem("puppet.pins")) return;
    Puppet::registerType();
    HumanoidRig::registerType();
    Engine::addSystem(Phase::FixedStep, -10, "puppet.pins", [] { eachPuppet([](Puppet* p) { p->beforePhysicsStep(); }); });
    Engine::addSystem(Phase::FixedStep, 10, "puppet.pose", [] { eachPuppet([](Puppet* p) { p->afterPhysicsStep(); }); });
    // After the animation module (order 0) has posed the bones.
    Engine::addSystem(Phase::Animation, 100, "puppet.read", [] { eachPuppet([](Puppet* p) { p->afterAnimation(); }); });
    Dump::addSection("puppets", dumpState);
}

}  // namespace wc
