/*
 * Turns a body's JSON text into a BodyDescription, keeping as much of a faulty file as it can.
 * Reading goes palette, bones, parts, attachments, and that order counts: colours are looked up in
 * the palette, and bone names are checked against the bones already stored. One Reader carries the
 * key and palette through, logs mistakes and supplies defaults. The result is null only when the
 * text is no JSON object or leaves no usable bone. The registered loader reads the file, parses it
 * and hands the result on for its mesh to be built.
 */
#include "engine/render/BodyDescription.h"

#include "engine/render/Body.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"

namespace wc {

namespace {
using json = nlohmann::json;

// Typed access to JSON members. A missing member silently gives the caller's default; one of the
// wrong type is also reported through fail(). As contains() is false on anything but an object, a
// stray number in a list reads as if its members were missing. `key` is held by reference, so a
// Reader must not outlive the string given to parse.
struct Reader {
    const std::string& key;
    std::map<std::string, Color> palette;
    bool ok = true;

    // Reporting does not stop the reading: the caller carries on with a default or skips the
    // element, so one run can list several mistakes.
    void fail(const std::string& what) {
        Log::error("body " + key + ": " + what);
        ok = false;
    }
    // A lone number fills all three components: "scale": 2 gives (2, 2, 2). An array needs exactly
    // three numbers, else the whole default is used, not the components that were good.
    Vec3 vec3(const json& o, const char* k, Vec3 d) {
        if (!o.contains(k)) return d;
        const json& v = o[k];
        if (v.is_number()) return Vec3(v.get<float>());
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
            fail(std::string("\"") + k + "\" must be [x, y, z]");
            return d;
        }
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    // Takes the value itself rather than its owner, so callers test contains("radius") first. A
    // single 0.1 gives a round section, (0.1, 0.1).
    Vec2 radius(const json& v, Vec2 d) {
        if (v.is_number()) return Vec2(v.get<float>());
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) return {v[0].get<float>(), v[1].get<float>()};
        fail("\"radius\" must be a number or [across, front to back]");
        return d;
    }
    Color color(const json& o, Color d) {
        if (!o.contains("color")) return d;
        const json& v = o["color"];
        if (v.is_string()) {
            auto it = palette.find(v.get<std::string>());
            if (it != palette.end()) return it->second;
        }
        // A string absent from the palette is no mistake yet, as it may be "#RRGGBB". The general
        // colour reader decides, and its error count tells whether it took the value.
        LoadContext ctx;
        ctx.file = key;
        Color c = d;
        FieldIO<Color>::read(c, v, ctx);
        if (ctx.errors) fail("bad colour " + v.dump() + " (a palette name, \"#RRGGBB\" or [r, g, b])");
        return c;
    }
    std::string str(const json& o, const char* k, const std::string& d = "") {
        if (!o.contains(k)) return d;
        if (!o[k].is_string()) {
            fail(std::string("\"") + k + "\" must be a string");
            return d;
        }
        return o[k].get<std::string>();
    }
    float num(const json& o, const char* k, float d) {
        if (!o.contains(k)) return d;
        if (!o[k].is_number()) {
            fail(std::string("\"") + k + "\" must be a number");
            return d;
        }
        return o[k].get<float>();
    }
};

// Radius and colour carry over from the point before; bone and offset do not. With a first point
// of radius 0.1, a following plain string such as "Knee" becomes a point on that bone with offset
// 0 and radius 0.1.
BodyDescription::Point readPoint(Reader& r, const json& p, const BodyDescription::Point& prev) {
    BodyDescription::Point pt;
    pt.radius = prev.radius;
    pt.color = prev.color;
    if (p.is_string()) {
        pt.bone = p.get<std::string>();
        return pt;
    }
    pt.bone = r.str(p, "bone");
    pt.offset = r.vec3(p, "offset", Vec3(0));
    if (p.contains("radius")) pt.radius = r.radius(p["radius"], pt.radius);
    pt.color = r.color(p, pt.color);
    return pt;
}
}  // namespace

// Linear search, -1 when absent. parse refuses a second bone of the same name, so in a parsed
// description a name has one index.
int BodyDescription::boneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<BodyDescription> BodyDescription::parse(const std::string& key, const std::string& text) {
    json j;
    std::string problem;
    if (!JsonLoad::parse(text, j, problem) || !j.is_object()) {
        Log::error("body " + key + ": not a JSON object");
        return nullptr;
    }
    auto d = std::make_shared<BodyDescription>();
    d->key = key;
    Reader r{key, {}};
    if (j.contains("palette") && j["palette"].is_object())
        for (auto& [n, v] : j["palette"].items()) {
            // color() looks under a "color" member, so the bare palette value is wrapped in an
            // object. An entry can also name another one already read; the library walks object
            // members in key order, not file order.
            json holder = {{"color", v}};
            r.palette[n] = r.color(holder, Color::white());
        }
    if (j.contains("bones") && j["bones"].is_array())
        for (const json& b : j["bones"]) {
            Bone bone{r.str(b, "name"), r.str(b, "parent"), r.vec3(b, "position", Vec3(0))};
            if (bone.name.empty()) {
                r.fail("a bone without a \"name\"");
                continue;
            }
            // Names are how points, parts and attachments refer to bones, so the first bone of a
            // name stays and later ones are dropped.
            if (d->boneIndex(bone.name) >= 0) {
                r.fail("bone \"" + bone.name + "\" twice");
                continue;
            }
            // The bone itself is not stored yet, so this also catches a bone naming itself as
            // parent. A stored parent therefore has a lower index than its children, which rules
            // out cycles and lets one pass in list order meet parents first.
            if (!bone.parent.empty() && d->boneIndex(bone.parent) < 0) {
                r.fail("bone \"" + bone.name + "\": parent \"" + bone.parent + "\" must come before it; hung from the root");
                bone.parent.clear();
            }
            d->bones.push_back(bone);
        }
    if (d->bones.empty()) {
        Log::error("body " + key + ": needs a \"bones\" list");
        return nullptr;
    }
    // Logs as well as tests, so callers only have to skip the element when it returns false.
    auto knownBone = [&](const std::string& b, const char* what) {
        if (d->boneIndex(b) >= 0) return true;
        r.fail(std::string(what) + ": no bone \"" + b + "\"; left out");
        return false;
    };
    if (j.contains("parts") && j["parts"].is_array())
        for (const json& p : j["parts"]) {
            Part part;
            std::string shape = r.str(p, "shape", "sweep");
            // The fraction is cut off and negatives become 0: 1.7 gives slot 1, -2 gives slot 0.
            part.slot = std::max(0, int(r.num(p, "slot", 0)));
            part.color = r.color(p, Color::white());
            if (shape == "sweep" || shape == "capsule") {
                part.shape = Shape::Sweep;
                // Absent means true; a value that is not a boolean counts as false. "blendParent"
                // follows the same rule.
                part.caps = !p.contains("caps") || (p["caps"].is_boolean() && p["caps"].get<bool>());
                part.blend = std::clamp(r.num(p, "blend", 0.35f), 0.f, 1.f);
                part.blendParent = !p.contains("blendParent") || (p["blendParent"].is_boolean() && p["blendParent"].get<bool>());
                // Stands in for the point before the first one: the part's own colour and radius,
                // or the Point default of 0.05 when the part gives no radius.
                Point prev;
                prev.color = part.color;
                if (p.contains("radius")) prev.radius = r.radius(p["radius"], prev.radius);
                if (shape == "capsule") {
                    // A capsule: from "bone" to the bone "to" or to "end" in the bone's space.
                    Point a = prev, b = prev;
                    a.bone = r.str(p, "bone");
                    b.bone = r.str(p, "to", a.bone);
                    // The offset belongs to the second point, so when "to" is given it is measured
                    // in that bone's space, not in the space of "bone".
                    b.offset = r.vec3(p, "end", Vec3(0));
                    if (p.contains("radius2")) b.radius = r.radius(p["radius2"], b.radius);
                    part.points = {a, b};
                } else if (p.contains("points") && p["points"].is_array()) {
                    for (const json& q : p["points"]) {
                        Point pt = readPoint(r, q, prev);
                        part.points.push_back(pt);
                        // Inheritance runs from point to point: a radius set on the second point
                        // also holds for the third, not the part's radius.
                        prev = pt;
                    }
                }
                // One unknown bone drops the whole sweep. The && stops at the first failure, so
                // only the first bad bone is logged, and a sweep with too few points gets just the
                // message below.
                bool good = part.points.size() >= 2;
                for (auto& pt : part.points) good = good && knownBone(pt.bone, "sweep point");
                if (!good) {
                    if (part.points.size() < 2) r.fail("a sweep needs two or more \"points\"; left out");
                    continue;
                }
            } else if (shape == "ellipsoid" || shape == "box") {
                part.shape = shape == "box" ? Shape::Box : Shape::Ellipsoid;
                part.bone = r.str(p, "bone");
                part.center = r.vec3(p, "center", Vec3(0));
                // The two shapes measure differently: "radii" are half extents and "size" is the
                // full extent, so 0.1 makes an ellipsoid 0.2 across but a box 0.1 across.
                part.size = r.vec3(p, shape == "box" ? "size" : "radii", Vec3(0.1f));
                part.rotation = r.vec3(p, "rotation", Vec3(0));
                if (!knownBone(part.bone, shape.c_str())) continue;
            } else {
                r.fail("unknown shape \"" + shape + "\" (sweep, capsule, ellipsoid, box); left out");
                continue;
            }
            d->parts.push_back(part);
        }
    if (j.contains("attachments") && j["attachments"].is_array())
        for (const json& a : j["attachments"]) {
            Attachment at;
            at.bone = r.str(a, "bone");
            at.name = r.str(a, "name", at.bone + "Attachment");
            at.templ = r.str(a, "template");
            at.mesh = r.str(a, "mesh");
            if (a.contains("materials") && a["materials"].is_array())
                for (auto& m : a["materials"])
                    if (m.is_string()) at.materials.push_back(m.get<std::string>());
            at.position = r.vec3(a, "position", Vec3(0));
            at.rotation = r.vec3(a, "rotation", Vec3(0));
            at.scale = r.vec3(a, "scale", Vec3(1));
            if (a.contains("castShadows") && a["castShadows"].is_boolean()) at.castShadows = a["castShadows"].get<bool>();
            if (!knownBone(at.bone, "attachment")) continue;
            if (at.templ.empty() && at.mesh.empty()) {
                r.fail("attachment \"" + at.name + "\" needs a \"template\" or a \"mesh\"; left out");
                continue;
            }
            d->attachments.push_back(at);
        }
    // Slots follow from position, and an entry that is not a string leaves no gap: ["A", 3, "B"]
    // puts "B" in slot 1.
    if (j.contains("materials") && j["materials"].is_array())
        for (auto& m : j["materials"])
            if (m.is_string()) d->materials.push_back(m.get<std::string>());
    if (j.contains("lods") && j["lods"].is_array()) {
        // A given list replaces the default levels instead of adding to them, so an empty one
        // leaves no thresholds. The order is kept as written.
        d->lods.clear();
        for (auto& l : j["lods"])
            if (l.is_number()) d->lods.push_back(l.get<float>());
    }
    return d;
}

void BodyDescription::registerAssetLoader() {
    Assets::registerLoader<BodyDescription>([](const std::string& key) -> std::shared_ptr<BodyDescription> {
        std::string file = Assets::resourceFile(key, ".json");
        std::string text, problem;
        if (!JsonLoad::readBytes(file, text, problem)) {
            // A missing file gives null without a log line; other read problems are logged.
            if (problem != "missing") Log::error("body " + file + ": " + problem);
            return nullptr;
        }
        auto d = parse(key, text);
        Body::buildAhead(d);
        return d;
    });
    // Parsing is quick; the mesh it starts is built by the workers.
    Assets::allowAhead<BodyDescription>({}, true);
}

}  // namespace wc
