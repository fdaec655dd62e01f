#pragma once
#include "engine/core/Fields.h"
#include "engine/math/Types.h"

namespace wc {

enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleStopAction { None, Disable, Destroy };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSpace { Local, World };
enum class ParticleSheetMode { OverLifetime, RandomFrame };
enum class ParticleBlend { Alpha, Additive };

// A value drawn uniformly between min and max for each new particle.
struct MinMaxFloat {
    float min = 1, max = 1;
    static void describe(RecordBuilder<MinMaxFloat>& b) { b.field("min", &MinMaxFloat::min).field("max", &MinMaxFloat::max); }
};

// `count` particles at `time` seconds into each cycle, `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    static void describe(RecordBuilder<ParticleBurst>& b) {
        b.field("time", &ParticleBurst::time)
            .field("count", &ParticleBurst::count)
            .field("cycles", &ParticleBurst::cycles)
            .field("interval", &ParticleBurst::interval);
    }
};

struct Particle {
    Vec3 position;  // in the system's simulation space
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    Color color;
    float rotation = 0, spin = 0;  // radians, radians a second
    int frame = 0;                 // sheet frame for random-frame sheets
};

}  // namespace wc
