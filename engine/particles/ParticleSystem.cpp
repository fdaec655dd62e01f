/*
 * Emits, moves and draws particles held in one vector per system. play() resets the clock,
 * simulate() turns elapsed time into spawns from the rate and the bursts, then ages, moves and
 * removes particles, and buildBillboards() turns the survivors into a mesh of camera-facing quads
 * to go with drawMaterial(). `emitting_` means new particles still come, while `playing_` lasts
 * until the remaining ones have died, which is when the stop action runs. Enabled systems are
 * listed in the shared `active_`.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerator.h"

namespace wc {

namespace {
constexpr float kGravity = 9.81f;

std::shared_ptr<Texture> softDot() {
    static std::shared_ptr<Texture> t = [] {
        const int n = 32;
        std::vector<uint8_t> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measured at texel centres, so the dot is symmetric: x = 0 gives -0.969 and x =
                // 31 gives 0.969.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                // Only alpha is written and the colour stays white, so tinting is left to the
                // vertex colours. Squaring softens the edge: the texels nearest the centre get
                // 232, the corners 0.
                px[(y * n + x) * 4 + 3] = uint8_t(a * a * 255);
            }
        return Texture::fromRGBA(n, n, px.data(), "particle-dot");
    }();
    return t;
}

// Does not clamp `t`; the caller passes a life already held to [0, 1].
Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::withChildren() const {
    std::vector<ParticleSystem*> v;
    gameObject()->getComponentsInChildren(v);
    return v;
}

void ParticleSystem::play(bool children) {
    for (ParticleSystem* p : children ? withChildren() : std::vector<ParticleSystem*>{this}) {
        // A system that was stopped but still has live particles passes this test and restarts
        // from time 0, keeping those particles.
        if (p->playing_ && p->emitting_) continue;
        p->time_ = 0;
        p->emitCarry_ = 0;
        p->playing_ = p->emitting_ = true;
        // Bursts at time 0 leave at once, unless the start is delayed.
        if (p->startDelay <= 0) p->emitFrom(-1e-6f, 0);
    }
}

void ParticleSystem::stop(bool children, ParticleStopBehavior b) {
    for (ParticleSystem* p : children ? withChildren() : std::vector<ParticleSystem*>{this}) {
        // `playing_` stays set on purpose: simulate() clears it and runs the stop action once no
        // particle is left.
        p->emitting_ = false;
        if (b == ParticleStopBehavior::StopEmittingAndClear) p->particles_.clear();
    }
}

void ParticleSystem::clear(bool children) {
    for (ParticleSystem* p : children ? withChildren() : std::vector<ParticleSystem*>{this}) p->particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawn();
}

bool ParticleSystem::isAlive(bool children) const {
    // The cast only serves the vector's element type; nothing is modified.
    for (ParticleSystem* p : children ? withChildren() : std::vector<ParticleSystem*>{const_cast<ParticleSystem*>(this)})
        if (p->emitting_ || !p->particles_.empty()) return true;
    return false;
}

int ParticleSystem::particleCountWithChildren() const {
    int n = 0;
    for (ParticleSystem* p : withChildren()) n += p->particleCount();
    return n;
}

float ParticleSystem::random01() {
    // Seeded on the first draw, so changing `randomSeed` afterwards has no effect.
    if (!seeded_) {
        rng_.seed(uint32_t(randomSeed != 0 ? randomSeed : instanceId()));
        seeded_ = true;
    }
    return std::uniform_real_distribution<float>(0.f, 1.f)(rng_);
}

// Draws a number even when min equals max, so fixing one property does not shift the random
// sequence for the others.
float ParticleSystem::range(const MinMaxFloat& r) { return r.min + (r.max - r.min) * random01(); }

void ParticleSystem::spawn() {
    // At the cap new particles are dropped; older ones are not replaced.
    if (int(particles_.size()) >= std::max(0, maxParticles)) return;
    Particle p;
    Vec3 dir(0, 0, 1), pos(0);
    auto onSphere = [&] {
        // A uniform height plus a uniform angle spreads points evenly over a sphere, with no
        // crowding at the poles.
        float z = random01() * 2 - 1, a = random01() * 6.2831853f, r = std::sqrt(std::max(0.f, 1 - z * z));
        return Vec3(r * std::cos(a), r * std::sin(a), z);
    };
    switch (shape) {
    case ParticleShape::Point: dir = onSphere(); break;
    case ParticleShape::Sphere:
        dir = onSphere();
        // The cube root fills the volume evenly: a draw of 0.125 gives half the radius, which
        // encloses an eighth of the volume.
        pos = dir * radius * std::cbrt(random01());
        break;
    case ParticleShape::Cone: {
        // A point on the base disc, leaving at an angle that grows toward the rim.
        float a = random01() * 6.2831853f, r = std::sqrt(random01());
        Vec3 radial(std::cos(a), std::sin(a), 0);
        pos = radial * r * radius;
        // `r` is the square root of a uniform draw, for even cover of the disc. With angle 30, a
        // draw of 0.25 gives r = 0.5 and a tilt of 15 degrees.
        float tilt = glm::radians(std::clamp(angle, 0.f, 89.f)) * r;
        dir = Vec3(radial.x * std::sin(tilt), radial.y * std::sin(tilt), std::cos(tilt));
        break;
    }
    }
    p.velocity = dir * range(startSpeed);
    p.position = pos;
    // World particles are converted once, at birth, so later movement of the transform leaves them
    // behind; local ones are converted when drawn.
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform()->transformPoint(pos);
        p.velocity = transform()->transformDirection(p.velocity);
    }
    // The floor keeps age / lifetime in buildBillboards() from dividing by zero.
    p.lifetime = std::max(0.001f, range(startLifetime));
    p.size = range(startSize);
    p.color = startColor;
    p.rotation = glm::radians(range(startRotation));
    p.spin = glm::radians(range(rotationSpeed));
    // Kept as a raw number and reduced modulo the frame count when drawn, so it works for sheets
    // of different sizes.
    p.frame = int(random01() * 1024.f);
    particles_.push_back(p);
}

// The window excludes `fromT` and includes `toT`, so a burst on the border of two adjoining
// windows fires once. Time 1, interval 0.5 and 3 cycles fire at 1, 1.5 and 2.
void ParticleSystem::emitFrom(float fromT, float toT) {
    for (const ParticleBurst& b : bursts)
        for (int c = 0; c < std::max(1, b.cycles); ++c) {
            float at = b.time + c * b.interval;
            if (at > fromT && at <= toT) emit(b.count);
        }
}

void ParticleSystem::simulate(float dt) {
    if (playing_ && emitting_) {
        float before = time_ - startDelay;
        time_ += dt;
        float now = time_ - startDelay;
        if (now > 0) {
            // Clipped to the active span, so neither the start delay nor time past the end adds to
            // the rate.
            float from = std::max(before, 0.f), to = std::min(now, duration);
            emitCarry_ += rateOverTime * std::max(0.f, to - from);
            int n = int(emitCarry_ + 1e-4f);  // 60/s over 1/60 s is one, not 0.99999
            // The fraction waits for later steps: at 50 per second and 1/60 s steps, 0.83 emits
            // none, then 1.67 emits one and keeps 0.67. The margin above can make the difference
            // slightly negative, hence the max.
            emitCarry_ = std::max(0.f, emitCarry_ - float(n));
            emit(n);
            emitFrom(before, to);
            if (now >= duration) {
                if (looping && duration > 0) {
                    // The next cycle starts where this one ended; the delay was only once.
                    float over = std::fmod(now - duration, duration);
                    time_ = startDelay + over;
                    emitFrom(-1e-6f, over);
                    // Only added to the carry here; the next step emits it.
                    emitCarry_ += rateOverTime * over;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    Vec3 g(0, -kGravity * gravityModifier, 0);
    // Local particles need gravity in the system's own axes, worked out anew each step so that it
    // keeps pointing down as the object turns.
    if (simulationSpace == ParticleSpace::Local) g = transform()->inverseTransformDirection(g);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, and particles spawned in this same step are moved
        // too.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && !emitting_ && particles_.empty()) {
        // Cleared before the action, so it runs once per play. Particles from emit() on a system
        // that is not playing never trigger it.
        playing_ = false;
        if (stopAction == ParticleStopAction::Destroy) Engine::destroy(gameObject());
        else if (stopAction == ParticleStopAction::Disable) gameObject()->setActive(false);
    }
}

const Material& ParticleSystem::drawMaterial() const {
    // An assigned material wins over a texture, and a texture over the shared soft dot.
    if (const Material* m = material.get()) return *m;
    if (const Texture* tex = texture.get()) {
        // The material is rebuilt only when the texture or blend mode differs from the cached one.
        if (!textured_ || texturedFor_ != tex || texturedBlend_ != blend) {
            textured_ = Material::create(blend == ParticleBlend::Additive ? "Particles/Additive" : "Particles", "Particle-" + tex->name());
            textured_->setMainTexture(texture.shared());
            texturedFor_ = tex;
            texturedBlend_ = blend;
        }
        return *textured_;
    }
    if (blend == ParticleBlend::Additive) {
        // Shared by every system without a material or texture of its own, so a change to it would
        // show in all of them.
        static std::shared_ptr<Material> add = [] {
            auto m = Material::create("Particles/Additive", "Default-Particle-Additive");
            m->setMainTexture(softDot());
            return m;
        }();
        return *add;
    }
    static std::shared_ptr<Material> dflt = [] {
        auto m = Material::create("Particles", "Default-Particle");
        m->setMainTexture(softDot());
        return m;
    }();
    return *dflt;
}

// The vertices are in world space. The same mesh is refilled on each call, so an earlier result
// does not survive the next one.
const Mesh* ParticleSystem::buildBillboards(const Vec3& right, const Vec3& up) const {
    if (particles_.empty()) return nullptr;
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "particles";
    }
    // Four vertices per particle; those beyond the mesh's limit are not drawn.
    size_t n = std::min(particles_.size(), Mesh::kMaxVertices / 4);
    std::vector<Vec3> v, nr;
    std::vector<Vec2> uv;
    std::vector<Color> col;
    std::vector<uint16_t> t;
    v.reserve(n * 4);
    const Mat4& toWorld = transform()->localToWorldMatrix();
    Vec3 normal = glm::cross(up, right);
    int tilesX = sheetTilesX > 0 ? sheetTilesX : texture.get() ? TextureGenerator::sheetFrames(texture.path()) : 1;
    int tilesY = std::max(sheetTilesY, 1);
    int frames = std::max(tilesX * tilesY, 1);
    Vec2 tile(1.f / float(tilesX), 1.f / float(tilesY));
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // Halved because the corners lie at plus and minus `s` from the centre. The transform's
        // scale affects local positions but not this size.
        float s = p.size * (sizeStart + (sizeEnd - sizeStart) * life) * 0.5f;
        Color c = p.color;
        if (colorOverLifetime) {
            Color k = lerp(colorStart, colorEnd, life);
            c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
        }
        Vec3 w = simulationSpace == ParticleSpace::Local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
        uint16_t b = uint16_t(v.size());
        float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
        // Turns both quad axes together in the billboard plane, so the quad keeps facing the
        // viewer.
        Vec3 r = (right * cs + up * sn) * s, u = (up * cs - right * sn) * s;
        v.insert(v.end(), {w - r - u, w - r + u, w + r + u, w + r - u});
        // A life of exactly 1 would give index `frames`, one past the end, so it is held at the
        // last frame.
        int f = sheetMode == ParticleSheetMode::RandomFrame ? p.frame % frames : std::min(int(life * float(frames)), frames - 1);
        // Frames run left to right, top row first.
        Vec2 o(float(f % tilesX) * tile.x, 1.f - float(f / tilesX + 1) * tile.y);
        // Same corner order as the vertices: bottom-left, top-left, top-right, bottom-right. On a
        // 4 by 2 sheet, frame 5 is column 1 of the lower row, so `o` is (0.25, 0).
        uv.insert(uv.end(), {o, o + Vec2(0, tile.y), o + tile, o + Vec2(tile.x, 0)});
        nr.insert(nr.end(), 4, normal);
        col.insert(col.end(), 4, c);
        t.insert(t.end(), {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)});
    }
    mesh_->clear();
    mesh_->setVertices(std::move(v));
    mesh_->setNormals(std::move(nr));
    mesh_->setUV(std::move(uv));
    mesh_->setColors(std::move(col));
    mesh_->setTriangles(std::move(t));
    // Has to follow setVertices, since the bounds depend on the new positions.
    mesh_->recalculateBounds();
    return mesh_.get();
}

void ParticleSystem::onEnable() {
    // The search keeps a system from being listed twice.
    if (std::find(active_.begin(), active_.end(), this) == active_.end()) active_.push_back(this);
    if (playOnAwake) play(false);
}

void ParticleSystem::onDisable() {
    std::erase(active_, this);
    // Switched off, a system starts over when switched on again.
    particles_.clear();
    playing_ = emitting_ = false;
}

// Leaves no dangling pointer in `active_`; erasing an entry that is already gone does nothing.
void ParticleSystem::onDestroy() { std::erase(active_, this); }

}  // namespace wc
