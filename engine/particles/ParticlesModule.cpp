/*
 * Hooks particle systems into the engine's frame loop and its rendering. installParticles()
 * describes the enums and the component to the type registry, then adds a simulation step and a
 * draw pass. Both work from the list that ParticleSystem::active() returns, so they share no state
 * of their own. The step advances the particles by the frame's game time; the pass later sorts
 * whole systems by depth and draws one billboard mesh for each.
 */
#include "engine/particles/ParticlesModule.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"

namespace wc {

namespace {
// A new setting on ParticleSystem needs a field line here, and an enum-typed one also needs its
// value names. ParticleStopBehavior is left out because no field has that type; it is just an
// argument of stop().
void registerType() {
    TypeRegistry::enumeration<ParticleShape>({{"Point", ParticleShape::Point}, {"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    TypeRegistry::enumeration<ParticleStopAction>(
        {{"None", ParticleStopAction::None}, {"Disable", ParticleStopAction::Disable}, {"Destroy", ParticleStopAction::Destroy}});
    TypeRegistry::enumeration<ParticleSpace>({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
    TypeRegistry::enumeration<ParticleSheetMode>(
        {{"OverLifetime", ParticleSheetMode::OverLifetime}, {"RandomFrame", ParticleSheetMode::RandomFrame}});
    TypeRegistry::enumeration<ParticleBlend>({{"Alpha", ParticleBlend::Alpha}, {"Additive", ParticleBlend::Additive}});
    TypeRegistry::add<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("startDelay", &ParticleSystem::startDelay)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("simulationSpace", &ParticleSystem::simulationSpace)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("shape", &ParticleSystem::shape)
        .field("radius", &ParticleSystem::radius)
        .field("angle", &ParticleSystem::angle)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("colorStart", &ParticleSystem::colorStart)
        .field("colorEnd", &ParticleSystem::colorEnd)
        .field("sizeStart", &ParticleSystem::sizeStart)
        .field("sizeEnd", &ParticleSystem::sizeEnd)
        .field("stopAction", &ParticleSystem::stopAction)
        .field("material", &ParticleSystem::material)
        .field("texture", &ParticleSystem::texture)
        .field("sheetTilesX", &ParticleSystem::sheetTilesX)
        .field("sheetTilesY", &ParticleSystem::sheetTilesY)
        .field("sheetMode", &ParticleSystem::sheetMode)
        .field("blend", &ParticleSystem::blend)
        .field("startRotation", &ParticleSystem::startRotation)
        .field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .field("randomSeed", &ParticleSystem::randomSeed);
}

void drawPass(const CameraView& view) {
    std::vector<std::pair<float, const ParticleSystem*>> order;
    for (const ParticleSystem* p : ParticleSystem::active()) {
        // The mask holds one bit per layer. "& 31" keeps the shift inside 32 bits, so layer 33
        // tests bit 1.
        if (p->particles().empty() || !(view.cullingMask & (1u << (p->gameObject()->layer() & 31)))) continue;
        // Depth is measured along the view direction from the system's own position, not from its
        // particles, so two systems that overlap are still drawn one after the other as wholes.
        order.push_back({glm::dot(p->transform()->position() - view.position, view.forward), p});
    }
    // Farthest first, since blended quads must go over what lies behind them: depth 10 is drawn
    // before depth 4. The stable sort keeps systems of equal depth in list order, so they don't
    // swap between frames.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // The identity matrix means the billboard vertices must already be in world space, whatever
    // the system's simulation space.
    for (auto& [d, p] : order)
        if (const Mesh* m = p->buildBillboards(view.right, view.up)) RenderPipeline::drawMesh(*m, Mat4(1.f), p->drawMaterial());
}
}  // namespace

void installParticles() {
    if (Engine::hasSystem("particles")) return;
    registerType();
    Engine::addSystem(Phase::Animation, 100, "particles", [] {
        float dt = Time::deltaTime();
        // A copy, because active() returns the live list by reference and a step that changed it
        // would break the loop.
        std::vector<ParticleSystem*> all = ParticleSystem::active();
        // Checked just before the step, so a system switched off by an earlier one in this loop is
        // skipped.
        for (ParticleSystem* p : all)
            if (p->isActiveAndEnabled()) p->simulate(dt);
    });
    // The last argument tells whether there is something to draw; it stops at the first enabled
    // system that is alive.
    RenderPipeline::addPass("particles", drawPass, [] {
        for (const ParticleSystem* p : ParticleSystem::active())
            if (p->isActiveAndEnabled() && p->isAlive()) return true;
        return false;
    });
}

}  // namespace wc
