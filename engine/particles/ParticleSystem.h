#pragma once
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/render/Material.h"

namespace wc {

class Mesh;
class Texture;

// Emits and moves camera-facing particles. A cycle lasts `duration` seconds (looping
// starts the next); particles are emitted at `rateOverTime` per second and by bursts,
// from a point, a sphere or a cone around the object's +z axis, live for `startLifetime`
// seconds, fall by gravity times `gravityModifier`, and blend colour and size over their
// life, turning at their own speed. A texture sheet gives each particle a frame: in
// turn over its life, or one at random. "With children" calls act on the systems below this one too (active ones).
// Simulated on game time in every run; drawn only where something is drawn.
class ParticleSystem final : public Component {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    MinMaxFloat startLifetime{5, 5};
    MinMaxFloat startSpeed{5, 5};
    MinMaxFloat startSize{1, 1};
    Color startColor = Color::white();
    float gravityModifier = 0;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;  // cone half-angle, degrees
    bool colorOverLifetime = false;
    Color colorStart = Color::white();
    Color colorEnd{1, 1, 1, 0};
    float sizeStart = 1, sizeEnd = 1;  // size multipliers over the life
    ParticleStopAction stopAction = ParticleStopAction::None;
    AssetRef<Material> material;  // empty: "texture" (or a soft round dot), blended by "blend"
    AssetRef<Texture> texture;    // e.g. a sheet "Generated/Particles/Smoke"
    int sheetTilesX = 0, sheetTilesY = 1;  // frames across and down; 0 across: the sheet's own count
    ParticleSheetMode sheetMode = ParticleSheetMode::OverLifetime;
    ParticleBlend blend = ParticleBlend::Alpha;
    MinMaxFloat startRotation{0, 0};  // degrees
    MinMaxFloat rotationSpeed{0, 0};  // degrees a second
    int randomSeed = 0;           // 0: from the object's id

    void play(bool withChildren = true);
    void stop(bool withChildren = true, ParticleStopBehavior b = ParticleStopBehavior::StopEmitting);
    void clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void emit(int count);
    bool isAlive(bool withChildren = true) const;
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    int particleCountWithChildren() const;
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of `dt` seconds (the particle system calls it every frame).
    void simulate(float dt);
    // Billboards of the live particles facing a camera; null when there are none.
    const Mesh* buildBillboards(const Vec3& right, const Vec3& up) const;
    const Material& drawMaterial() const;

    static const std::vector<ParticleSystem*>& active() { return active_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::vector<ParticleSystem*> withChildren() const;
    void spawn();
    float range(const MinMaxFloat& r);
    float random01();
    void emitFrom(float fromT, float toT);

    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0;          // since play, delay included
    float emitCarry_ = 0;
    std::mt19937 rng_;
    bool seeded_ = false;
    mutable std::shared_ptr<Mesh> mesh_;
    mutable std::shared_ptr<Material> textured_;
    mutable const Texture* texturedFor_ = nullptr;
    mutable ParticleBlend texturedBlend_ = ParticleBlend::Alpha;
    static inline std::vector<ParticleSystem*> active_;
};

}  // namespace wc
