#pragma once
#include <string>

#include "engine/audio/SoundBank.h"
#include "engine/core/Object.h"
#include "engine/math/Types.h"

namespace wc {

class Transform;

enum class Placement { Unplaced, AtPoint, Following };

// One playing sound in the mixer.
struct Voice {
    int id = 0;
    std::string group;
    Samples samples;
    double pos = 0;        // in samples of the source
    double delayFrames = 0;  // output frames still to wait before it sounds
    float pitch = 1;
    float volume = 1;
    float fade = 1;
    float fadePerFrame = 0;  // fade-out step; 0 while not fading
    Placement placement = Placement::Unplaced;
    Vec3 point{0};
    Ref<Transform> follow;
    bool positioned = false;
    float minDistance = 2, maxDistance = 60;
    bool loop = false;
    bool playlist = false;
    bool done = false;
};

}  // namespace wc
