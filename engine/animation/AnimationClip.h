#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Vec3Curve.h"
#include "engine/math/Types.h"

namespace wc {

// A float field of a component on the track's object, keyed over time.
struct ClipFloatTrack {
    std::string component;  // registered type name, "Light"
    std::string field;      // "intensity"
    Vec3Curve values;       // in x
};

// Local pose keys of one bone (by humanoid bone name) or one object (by name). The
// simple player also sets `active` (stepped: the last key at or before the time holds)
// and the `floats`; the animator plays position, rotation and scale.
struct ClipTrack {
    std::string target;
    Vec3Curve position;
    Vec3Curve rotation;  // Euler angles in degrees
    Vec3Curve scale;
    Vec3Curve active;  // 1 shown, 0 hidden, in x
    std::vector<ClipFloatTrack> floats;
    Interpolation interpolation = Interpolation::Smooth;
};

// A named call at a time of the clip, handed to the handlers on the animated object.
struct ClipEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// An animation as data: content/Resources/<key>.json, loaded through Assets.
//   { "length": 1, "loop": true, "interpolation": "smooth",
//     "tracks": { "LeftUpperLeg": { "rotation": [[0, 25, 0, 0], [0.5, -25, 0, 0], [1, 25, 0, 0]] },
//                 "Bridge": { "scale": [[0, 1, 1, 1], [1, 1, 1, 2]], "active": [[0, 0], [0.1, 1]],
//                             "floats": { "Light.intensity": [[0, 0], [1, 2]] } } },
//     "frameRate": 30,
//     "rootMotion": [[0, 0, 0, 0], [1, 0, 0, 1.3]],
//     "events": [ { "time": 0.5, "function": "onStep", "string": "left" } ] }
class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    float frameRate = 30;  // frames a second, for events placed by frame
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // ascending times
    Vec3Curve rootMotion;           // the rig root's travel in its own space

    Vec3 samplePosition(const ClipTrack& t, float time) const;
    Quat sampleRotation(const ClipTrack& t, float time) const;
    Vec3 sampleScale(const ClipTrack& t, float time) const;
    // Shown or hidden at `time`; only meaningful when the track keys `active`.
    bool sampleActive(const ClipTrack& t, float time) const;
    // Time within the clip for a running time: wrapped when `looping`, else clamped.
    float localTime(double runningTime, bool looping) const;
    // Root travel between two running times (t1 >= t0), whole loops included.
    Vec3 rootDelta(double t0, double t1, bool looping) const;

    // Null, with one log line naming `source`, on bad data.
    static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, const std::string& name, const std::string& source);
    // The Assets loader: content/Resources/<key>.json.
    static std::shared_ptr<AnimationClip> loadAsset(const std::string& key);
};

}  // namespace wc
