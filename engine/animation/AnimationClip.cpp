/*
 * Turns JSON into keyed clips and samples them by time. Loading goes from an asset key through
 * fromJson, which gives up on the whole clip at the first bad entry. For playback, a running time
 * is first brought into the clip by localTime and then passed to the sample methods, while
 * rootDelta takes running times directly because it has to count whole cycles. The sample methods
 * follow the clip's own loop flag; localTime and rootDelta follow the one the caller passes.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ResourceJson.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/math/Euler.h"

namespace wc {

using json = nlohmann::json;

Vec3 AnimationClip::samplePosition(const ClipTrack& t, float time) const {
    return t.position.sample(time, t.interpolation, loop ? length : 0);
}

Vec3 AnimationClip::sampleScale(const ClipTrack& t, float time) const {
    return t.scale.sample(time, t.interpolation, loop ? length : 0);
}

// Values above 0.5 count as shown. Before the first key, that key's value already holds. With keys
// 0 at 0 s and 1 at 0.1 s, the object is hidden at 0.05 s and shown from exactly 0.1 s.
bool AnimationClip::sampleActive(const ClipTrack& t, float time) const {
    const auto& keys = t.active.keys;
    if (keys.empty()) return true;
    bool on = keys.front().value.x > 0.5f;
    for (auto& k : keys) {
        if (k.time > time) break;
        on = k.value.x > 0.5f;
    }
    return on;
}

Quat AnimationClip::sampleRotation(const ClipTrack& t, float time) const {
    // Smooth tracks interpolate the Euler angles and convert afterwards, so keys of 0 and 270
    // degrees turn the long way through 90 and 180; the slerp below would turn 90 degrees
    // backwards. Tracks with fewer than two keys also leave here, because the code below needs a
    // pair.
    const auto& keys = t.rotation.keys;
    if (t.interpolation == Interpolation::Smooth || keys.size() < 2)
        return quatFromEuler(t.rotation.sample(time, Interpolation::Smooth, loop ? length : 0));
    // Linear: the shortest turn between the two keys around `time`.
    if (time <= keys.front().time) return quatFromEuler(keys.front().value);
    if (time >= keys.back().time) return quatFromEuler(keys.back().value);
    // Finds the key pair around the time, relying on ascending keys; i stops at the second to last
    // key so that i + 1 stays valid. With keys at 0, 0.5 and 1 s, a time of 0.75 gives i = 1, h =
    // 0.5 and u = 0.5.
    size_t i = 0;
    while (i + 2 < keys.size() && keys[i + 1].time <= time) ++i;
    float h = keys[i + 1].time - keys[i].time;
    float u = h > 0 ? (time - keys[i].time) / h : 0.f;
    return glm::slerp(quatFromEuler(keys[i].value), quatFromEuler(keys[i + 1].value), u);
}

// For a 2 s clip, a looping time of 5 gives 1 and -0.5 gives 1.5. A time of exactly 2 wraps to 0
// when looping but stays 2 when clamped, which lets a one-shot clip reach its last key.
float AnimationClip::localTime(double runningTime, bool looping) const {
    if (length <= 0) return 0;
    if (!looping) return float(std::clamp(runningTime, 0.0, double(length)));
    double t = std::fmod(runningTime, double(length));
    return float(t < 0 ? t + length : t);
}

Vec3 AnimationClip::rootDelta(double t0, double t1, bool looping) const {
    if (rootMotion.empty() || length <= 0 || t1 <= t0) return Vec3(0);
    auto at = [&](double t) { return rootMotion.sample(float(t), Interpolation::Linear); };
    // Once both times are past the end they clamp to the same point, so a finished clip adds no
    // more travel.
    if (!looping) return at(std::min(t1, double(length))) - at(std::clamp(t0, 0.0, double(length)));
    // Each whole cycle crossed adds one full travel of the clip.
    double c0 = std::floor(t0 / length), c1 = std::floor(t1 / length);
    // Take a 1 s clip travelling 1.3 evenly, from 0.9 to 2.1: the positions within the cycle give
    // 0.13 - 1.17 = -1.04, and the two cycle starts crossed add 2.6, making 1.56, which is 1.2 s
    // of travel.
    Vec3 cycle = at(length) - at(0);
    return at(t1 - c1 * length) - at(t0 - c0 * length) + cycle * float(c1 - c0);
}

namespace {
// On false, out keeps its earlier value.
bool readInterpolation(const json& j, Interpolation& out) {
    if (!j.is_string()) return false;
    if (j == "linear") out = Interpolation::Linear;
    else if (j == "smooth") out = Interpolation::Smooth;
    else return false;
    return true;
}
}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const json& j, const std::string& name, const std::string& source) {
    std::string err;
    auto fail = [&](const std::string& why) {
        Log::error("animation clip " + source + ": " + why);
        return nullptr;
    };
    if (!j.is_object()) return fail("not a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    // Zero replaces the class default of 1, so a file without a length is refused instead of
    // passing as a one-second clip.
    clip->length = 0;
    if (!readMember(j, "name", clip->name, err) || !readMember(j, "length", clip->length, err) ||
        !readMember(j, "loop", clip->loop, err) || !readMember(j, "frameRate", clip->frameRate, err))
        return fail(err);
    if (clip->length <= 0) return fail("\"length\" must be a number above 0");
    if (clip->frameRate <= 0) return fail("\"frameRate\" must be a number above 0");
    // The clip's mode is the starting value for each track, which may override it with its own.
    Interpolation clipMode = Interpolation::Smooth;
    if (j.contains("interpolation") && !readInterpolation(j["interpolation"], clipMode))
        return fail("\"interpolation\" must be \"linear\" or \"smooth\"");
    if (j.contains("tracks")) {
        if (!j["tracks"].is_object()) return fail("\"tracks\" must map names to channels");
        for (auto& [target, ch] : j["tracks"].items()) {
            ClipTrack t;
            t.target = target;
            t.interpolation = clipMode;
            if (!ch.is_object()) return fail("track \"" + target + "\" is not an object");
            if (ch.contains("interpolation") && !readInterpolation(ch["interpolation"], t.interpolation))
                return fail("track \"" + target + "\": bad \"interpolation\"");
            if (ch.contains("position") && !Vec3Curve::read(ch["position"], t.position, err))
                return fail("track \"" + target + "\" position: " + err);
            if (ch.contains("rotation") && !Vec3Curve::read(ch["rotation"], t.rotation, err))
                return fail("track \"" + target + "\" rotation: " + err);
            if (ch.contains("scale") && !Vec3Curve::read(ch["scale"], t.scale, err))
                return fail("track \"" + target + "\" scale: " + err);
            if (ch.contains("active") && !Vec3Curve::readScalar(ch["active"], t.active, err))
                return fail("track \"" + target + "\" active: " + err);
            if (ch.contains("floats")) {
                if (!ch["floats"].is_object()) return fail("track \"" + target + "\": \"floats\" must map \"Type.field\" to keys");
                for (auto& [key, keys] : ch["floats"].items()) {
                    ClipFloatTrack f;
                    // Splits at the first dot: "Light.intensity" gives "Light" and "intensity". A
                    // name with nothing before or after that dot is refused.
                    size_t dot = key.find('.');
                    if (dot == std::string::npos || dot == 0 || dot + 1 == key.size())
                        return fail("track \"" + target + "\": float \"" + key + "\" is not \"Type.field\"");
                    f.component = key.substr(0, dot);
                    f.field = key.substr(dot + 1);
                    if (!Vec3Curve::readScalar(keys, f.values, err))
                        return fail("track \"" + target + "\" float \"" + key + "\": " + err);
                    t.floats.push_back(std::move(f));
                }
            }
            clip->tracks.push_back(std::move(t));
        }
    }
    if (j.contains("rootMotion") && !Vec3Curve::read(j["rootMotion"], clip->rootMotion, err)) return fail("rootMotion: " + err);
    if (j.contains("events")) {
        if (!j["events"].is_array()) return fail("\"events\" must be a list");
        for (auto& e : j["events"]) {
            ClipEvent ev;
            // A negative start value lets the check below tell a missing time from an event at 0.
            ev.time = -1;
            if (!readMember(e, "time", ev.time, err) || !readMember(e, "function", ev.function, err) ||
                !readMember(e, "string", ev.stringParameter, err) || !readMember(e, "float", ev.floatParameter, err) ||
                !readMember(e, "int", ev.intParameter, err))
                return fail("event: " + err);
            if (ev.time < 0 || ev.function.empty()) return fail("an event needs a \"time\" and a \"function\"");
            // An event placed past the end moves to the end, where playback can still reach it:
            // 1.2 in a 1 s clip becomes 1.
            ev.time = std::min(ev.time, clip->length);
            clip->events.push_back(std::move(ev));
        }
        // The stable sort keeps events with equal times in file order, including those just moved
        // to the end.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::loadAsset(const std::string& key) {
    auto r = ResourceJson::read(key, "animation clip");
    if (!r) return nullptr;
    // The part after the last slash is the default name, which a "name" in the file replaces.
    // Without a slash, npos + 1 wraps to 0 and the whole key is used.
    return fromJson(r->data, key.substr(key.find_last_of('/') + 1), r->file);
}

}  // namespace wc
