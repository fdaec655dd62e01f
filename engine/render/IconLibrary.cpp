/*
 * Turns lists of simple shapes, written as JSON, into icon textures. A lookup by name tries a
 * resource file first and then the built-in table, and both routes end in the same drawing
 * routine, which reads the shapes in order and fills one canvas with them. A shape becomes a
 * function from a point to its signed distance from the outline, negative inside, which the canvas
 * evaluates. A damaged shape is reported and skipped while the rest are drawn; a damaged list
 * yields null. The built-in table is constructed on first use and not changed afterwards.
 */
#include "engine/render/IconLibrary.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"
#include "engine/render/ShapeCanvas.h"
#include "engine/render/Texture.h"

namespace wc {

namespace {
using json = nlohmann::json;
using S = ShapeCanvas;

// Shapes on a 0..1 square, y up. White unless coloured: Images tint them.
const std::map<std::string, std::string>& builtIns() {
    // The order inside a list matters, since a cut works on what is already there. The coin fills
    // a disc of radius 0.44, cuts 0.33 out of it to leave a rim, then fills 0.27 inside the gap
    // and cuts a slot in that. Moving the cut to the end would erase the inner disc.
    static const std::map<std::string, std::string> m = {
        {"coin", R"({"shapes": [{"circle": [0.5, 0.5, 0.44]}, {"circle": [0.5, 0.5, 0.33], "cut": true},
            {"circle": [0.5, 0.5, 0.27]}, {"box": [0.5, 0.5, 0.07, 0.32, 0.03], "cut": true}]})"},
        {"key", R"({"shapes": [{"ring": [0.3, 0.62, 0.17, 0.08]}, {"line": [0.42, 0.5, 0.85, 0.16, 0.055]},
            {"line": [0.72, 0.26, 0.8, 0.36, 0.05]}, {"line": [0.62, 0.34, 0.68, 0.42, 0.045]}]})"},
        {"gear", R"({"shapes": [{"circle": [0.5, 0.5, 0.3]}, {"teeth": [0.5, 0.5, 0.43, 8, 0.1]},
            {"circle": [0.5, 0.5, 0.13], "cut": true}]})"},
        {"restart", R"({"shapes": [{"arc": [0.5, 0.5, 0.3, 0.08, 60, 380]}, {"polygon": [[0.62, 0.93], [0.86, 0.7], [0.56, 0.62]]}]})"},
        {"shop", R"({"shapes": [{"polygon": [[0.16, 0.7], [0.84, 0.7], [0.78, 0.1], [0.22, 0.1]]},
            {"arc": [0.5, 0.7, 0.17, 0.05, 0, 180]}]})"},
        {"star", R"({"shapes": [{"star": [0.5, 0.48, 0.2, 0.46, 5]}]})"},
        {"heart", R"({"shapes": [{"circle": [0.33, 0.6, 0.2]}, {"circle": [0.67, 0.6, 0.2]},
            {"polygon": [[0.15, 0.52], [0.85, 0.52], [0.5, 0.1]]}]})"},
        {"lock", R"({"shapes": [{"box": [0.5, 0.33, 0.3, 0.23, 0.05]}, {"arc": [0.5, 0.58, 0.18, 0.07, 0, 180]},
            {"line": [0.32, 0.58, 0.32, 0.5, 0.035]}, {"line": [0.68, 0.58, 0.68, 0.5, 0.035]},
            {"circle": [0.5, 0.36, 0.06], "cut": true}]})"},
        {"play", R"({"shapes": [{"polygon": [[0.3, 0.15], [0.3, 0.85], [0.85, 0.5]]}]})"},
        {"pause", R"({"shapes": [{"box": [0.33, 0.5, 0.1, 0.33, 0.03]}, {"box": [0.67, 0.5, 0.1, 0.33, 0.03]}]})"},
        {"close", R"({"shapes": [{"line": [0.2, 0.2, 0.8, 0.8, 0.08]}, {"line": [0.2, 0.8, 0.8, 0.2, 0.08]}]})"},
        {"check", R"({"shapes": [{"line": [0.15, 0.5, 0.4, 0.25, 0.08]}, {"line": [0.4, 0.25, 0.85, 0.75, 0.08]}]})"},
        {"plus", R"({"shapes": [{"line": [0.5, 0.15, 0.5, 0.85, 0.09]}, {"line": [0.15, 0.5, 0.85, 0.5, 0.09]}]})"},
        {"home", R"({"shapes": [{"polygon": [[0.1, 0.5], [0.5, 0.88], [0.9, 0.5]]}, {"box": [0.5, 0.3, 0.28, 0.25, 0.02]},
            {"box": [0.5, 0.2, 0.08, 0.15, 0.02], "cut": true}]})"},
        {"sound", R"({"shapes": [{"polygon": [[0.12, 0.38], [0.12, 0.62], [0.3, 0.62], [0.5, 0.82], [0.5, 0.18], [0.3, 0.38]]},
            {"arc": [0.5, 0.5, 0.18, 0.05, -50, 50]}, {"arc": [0.5, 0.5, 0.32, 0.05, -50, 50]}]})"},
        {"bee", R"({"shapes": [{"ellipse": [0.5, 0.45, 0.36, 0.3], "color": "#F5C518"},
            {"box": [0.38, 0.45, 0.05, 0.3, 0.0], "color": "#222222"}, {"box": [0.6, 0.45, 0.05, 0.28, 0.0], "color": "#222222"},
            {"ellipse": [0.32, 0.8, 0.14, 0.1], "color": "#DDEEFF"}, {"ellipse": [0.68, 0.8, 0.14, 0.1], "color": "#DDEEFF"},
            {"circle": [0.3, 0.5, 0.05], "color": "#111111"}]})"},
        {"eagle", R"({"shapes": [{"circle": [0.5, 0.5, 0.4], "color": "#6B4423"},
            {"ellipse": [0.5, 0.62, 0.32, 0.26], "color": "#F4F4F0"}, {"circle": [0.38, 0.62, 0.05], "color": "#111111"},
            {"circle": [0.62, 0.62, 0.05], "color": "#111111"},
            {"polygon": [[0.4, 0.48], [0.6, 0.48], [0.5, 0.2]], "color": "#F2B51B"}]})"},
        {"elephant", R"({"shapes": [{"ellipse": [0.18, 0.58, 0.18, 0.28], "color": "#8D8D99"},
            {"ellipse": [0.82, 0.58, 0.18, 0.28], "color": "#8D8D99"}, {"circle": [0.5, 0.58, 0.3], "color": "#A3A3AE"},
            {"line": [0.5, 0.45, 0.5, 0.1, 0.08], "color": "#A3A3AE"}, {"circle": [0.4, 0.64, 0.04], "color": "#111111"},
            {"circle": [0.6, 0.64, 0.04], "color": "#111111"}]})"},
        {"gorilla", R"({"shapes": [{"circle": [0.5, 0.52, 0.42], "color": "#2E2A28"},
            {"ellipse": [0.5, 0.42, 0.28, 0.22], "color": "#6E625A"}, {"ellipse": [0.5, 0.66, 0.25, 0.12], "color": "#6E625A"},
            {"circle": [0.4, 0.66, 0.045], "color": "#111111"}, {"circle": [0.6, 0.66, 0.045], "color": "#111111"},
            {"ellipse": [0.5, 0.45, 0.12, 0.05], "color": "#1A1817"}]})"},
    };
    return m;
}

// Each shape is a pass over every pixel: a file with more is damage, not an icon.
constexpr size_t kMaxShapes = 256;
// Bounds both the numbers in one shape's list and the points of one polygon.
constexpr size_t kMaxPoints = 256;

// Here n is a minimum, not an exact length, so a box may carry an optional fifth number. On
// failure out may hold the numbers read before the bad one, so use it only after true.
bool nums(const json& v, size_t n, std::vector<float>& out, LoadContext& ctx) {
    if (!v.is_array() || v.size() < n || v.size() > kMaxPoints) return false;
    out.clear();
    for (auto& x : v) {
        if (!x.is_number()) return false;
        out.push_back(detail::numberAs<float>(x, ctx));
    }
    return true;
}

// A count read from a float field, kept to [lo, hi] before the conversion.
int count(float v, int lo, int hi) { return std::isfinite(v) ? int(std::clamp(v, float(lo), float(hi))) : lo; }

// Returns 0 inside the arc, otherwise the angle in radians to its nearer end, so the caller can
// use it as a distance.
float angleDiff(float a, float from, float to) {
    // Is angle a (radians) inside [from, to] going counter-clockwise?
    const float tau = 6.2831853f;
    // A full turn or more has no ends. Without this exit, the remainder below would still work
    // from a span larger than the circle.
    float span = to - from;
    if (span >= tau) return 0;
    // Measuring from the start of the arc and wrapping into one turn lets an arc cross 0 degrees.
    // For 60 to 380 the span is 320: angle 10 gives -50, wrapped to 310, which is inside. Angle 40
    // gives 340, outside by min(340 - 320, 360 - 340) = 20.
    float t = std::fmod(a - from, tau);
    if (t < 0) t += tau;
    return t <= span ? 0 : std::min(t - span, tau - t);
}

// The picture of one parsed shape list; `source` names it in lines (the file, or the
// icon for a built-in).
std::shared_ptr<Texture> draw(const std::string& name, const std::string& source, const json& j, int size) {
    // A wrong root ends the whole icon with null, unlike a wrong shape further down, which costs
    // only itself.
    if (!j.is_object() || !j.contains("shapes") || !j["shapes"].is_array()) {
        Log::error("icon " + source + ": needs {\"shapes\": [...]}");
        return nullptr;
    }
    const json& shapes = j["shapes"];
    if (shapes.size() > kMaxShapes) {
        Log::error("icon " + source + ": /shapes has " + std::to_string(shapes.size()) + " shapes, more than " +
                   std::to_string(kMaxShapes) + "; the first " + std::to_string(kMaxShapes) + " drawn");
    }
    S c(size, size);
    LoadContext ctx;
    ctx.file = "icon " + source;
    // The second bound is what enforces the limit; the message above only reports it.
    for (size_t i = 0; i < shapes.size() && i < kMaxShapes; ++i) {
        const json& s = shapes[i];
        ctx.objectPath = "/shapes/" + std::to_string(i);
        if (!s.is_object()) {
            ctx.error("a shape must be an object; skipped");
            continue;
        }
        // White is the neutral start, so a shape without a colour takes the tint of the image that
        // shows it.
        Color col = Color::white();
        if (s.contains("color")) FieldIO<Color>::read(col, s["color"], ctx);
        bool cut = false;
        if (s.contains("cut")) {
            if (s["cut"].is_boolean())
                cut = s["cut"].get<bool>();
            else
                ctx.error("/cut must be true or false; false used");
        }
        S::Mode mode = cut ? S::Mode::Cut : S::Mode::Over;
        // One buffer serves the kinds tried below. The fill functions borrow it by reference, so
        // they must be finished with before the next shape overwrites it.
        std::vector<float> a;
        auto has = [&](const char* kind, size_t n) { return s.contains(kind) && nums(s[kind], n, a, ctx); };
        // The first kind whose list parses wins. A kind that is present but malformed does not
        // stop the chain, so it normally ends at the error in the last branch.
        if (has("circle", 3)) {
            c.fill([&](Vec2 p) { return S::circle(p, {a[0], a[1]}, a[2]); }, col, mode);
        } else if (has("ellipse", 4)) {
            // Scaling by the radii turns the ellipse into a unit circle, and the smaller radius
            // turns the result back into canvas units. This is exact on the outline and
            // approximate elsewhere: with radii 0.36 and 0.3, a point 0.72 to the right of the
            // centre gives (2 - 1) * 0.3 = 0.3, while the true gap is 0.36.
            c.fill([&](Vec2 p) {
                Vec2 q = (p - Vec2(a[0], a[1])) / Vec2(a[2], a[3]);
                return (glm::length(q) - 1) * std::min(a[2], a[3]);
            }, col, mode);
        } else if (has("ring", 4)) {
            // Taking the absolute distance to the circle makes a band centred on it. Radius 0.17
            // and width 0.08 cover 0.13 to 0.21 from the centre.
            c.fill([&](Vec2 p) { return std::abs(S::circle(p, {a[0], a[1]}, a[2])) - a[3] * 0.5f; }, col, mode);
        } else if (has("arc", 6)) {
            // centre, radius, width, from and to angles in degrees (counter-clockwise from +x)
            float from = glm::radians(a[4]), to = glm::radians(a[5]);
            c.fill([&](Vec2 p) {
                Vec2 d = p - Vec2(a[0], a[1]);
                // Angles are in radians by now, as atan2 returns them; the file gives degrees.
                float off = angleDiff(std::atan2(d.y, d.x), from, to);
                float ring = std::abs(glm::length(d) - a[2]) - a[3] * 0.5f;
                // Past an end, the angle times the radius is the length along the circle, and the
                // larger of the two distances trims the band there. At radius 0.3, being 20
                // degrees past the end counts as about 0.105.
                return off > 0 ? std::max(ring, off * a[2]) : ring;
            }, col, mode);
        } else if (has("box", 4)) {
            // The corner radius is optional and 0 gives square corners.
            float round = a.size() > 4 ? a[4] : 0;
            c.fill([&](Vec2 p) { return S::box(p, {a[0], a[1]}, {a[2], a[3]}, round); }, col, mode);
        } else if (has("line", 5)) {
            // The file gives the full thickness of the line, while the distance is measured from
            // its middle, hence the half.
            c.fill([&](Vec2 p) { return S::segment(p, {a[0], a[1]}, {a[2], a[3]}, a[4] * 0.5f); }, col, mode);
        } else if (has("star", 5)) {
            std::vector<Vec2> pts;
            // The numbers are centre, inner radius, outer radius and point count. Fewer than 3
            // points is raised to 3, and the upper limit keeps the outline short because it is
            // tested for the pixels one by one.
            int n = count(a[4], 3, 64);
            for (int k = 0; k < n * 2; ++k) {
                // Corners start straight up and alternate outer and inner, half a point apart.
                // Five points make ten corners 36 degrees apart; the built-in star's first one
                // lies at (0.5, 0.48 + 0.46), so 0.94 high.
                float ang = 1.5707963f + float(k) * 3.14159265f / float(n);
                float r = k % 2 ? a[2] : a[3];
                pts.push_back({a[0] + r * std::cos(ang), a[1] + r * std::sin(ang)});
            }
            c.fill([&](Vec2 p) { return S::polygon(p, pts); }, col, mode);
        } else if (has("teeth", 5)) {
            // centre, outer radius, count, tooth width: square teeth around a circle
            int n = count(a[3], 1, 256);
            c.fill([&](Vec2 p) {
                Vec2 d = p - Vec2(a[0], a[1]);
                float step = 6.2831853f / float(n);
                // Snaps the point's direction to the nearest tooth, so one box stands for them
                // all. With 8 teeth the step is 45 degrees, and a point at 50 degrees belongs to
                // the tooth at 45.
                float ang = std::round(std::atan2(d.y, d.x) / step) * step;
                Vec2 dir(std::cos(ang), std::sin(ang));
                // The point in that tooth's own frame: x runs outward along the tooth and y across
                // it.
                Vec2 local(glm::dot(d, dir), dir.x * d.y - dir.y * d.x);
                // The centre at 0.82 and half length of 0.18 make the tooth run from 0.64 of the
                // outer radius to the full radius. For the gear's 0.43 that starts near 0.275,
                // inside its 0.3 disc, so no gap shows between them.
                return S::box(local, {a[2] * 0.82f, 0}, {a[2] * 0.18f, a[4] * 0.5f}, 0.01f);
            }, col, mode);
        } else if (s.contains("polygon") && s["polygon"].is_array() && s["polygon"].size() <= kMaxPoints) {
            // A polygon is a list of pairs, so it is checked apart from the flat number lists. A
            // malformed point is left out and the others still form the outline.
            std::vector<Vec2> pts;
            for (auto& q : s["polygon"])
                if (nums(q, 2, a, ctx)) pts.push_back({a[0], a[1]});
            c.fill([&](Vec2 p) { return S::polygon(p, pts); }, col, mode);
        } else {
            ctx.error("unknown or malformed shape; skipped");
        }
    }
    // The texture carries the same "icon:" form by which texture fields refer to it.
    return c.texture("icon:" + name);
}
}  // namespace

// The name serves as both icon name and log source, since there is no file to point to. Text that
// does not parse gives null before any drawing.
std::shared_ptr<Texture> IconLibrary::fromShapes(const std::string& name, const std::string& text, int size) {
    json j;
    std::string problem;
    if (!JsonLoad::parse(text, j, problem)) {
        Log::error("icon " + name + ": " + problem);
        return nullptr;
    }
    // Stays null unless the guarded drawing assigns it, so a failure inside comes back to the
    // caller as null.
    std::shared_ptr<Texture> t;
    JsonLoad::guard("icon", name, [&] { t = draw(name, name, j, size); });
    return t;
}

std::shared_ptr<Texture> IconLibrary::icon(const std::string& name) {
    // A name is one file in Icons/, never a path out of it.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.find("..") != std::string::npos) {
        Log::error("icon \"" + name + "\": not an icon name");
        return nullptr;
    }
    std::string file = Assets::resourceFile("Icons/" + name, ".json");
    // A file that is there but bad is reported and the built-in of that name (if any) drawn.
    JsonLoad::Result r = JsonLoad::readFile(file, "icon");
    if (r.ok()) {
        std::shared_ptr<Texture> t;
        JsonLoad::guard("icon", file, [&] { t = draw(name, file, r.value, 128); });
        // A readable file whose shape list was refused also falls through to the built-in of that
        // name.
        if (t) return t;
    }
    auto it = builtIns().find(name);
    if (it == builtIns().end()) {
        // Only a missing file gets the unknown-icon message below; a file that failed to read does
        // not need a second line.
        if (r.status != JsonLoad::Status::Missing) return nullptr;  // its file's line said why
        Log::error("no icon \"" + name + "\" (built in or Resources/Icons/" + name + ".json)");
        return nullptr;
    }
    // The default size of 128 matches the size used for files, so both kinds come out equally
    // large.
    return fromShapes(name, it->second);
}

const std::vector<std::string>& IconLibrary::builtInNames() {
    // Collected once from the table's keys, which a map keeps sorted, so the names come in
    // alphabetical order and the returned reference stays valid.
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (auto& [k, s] : builtIns()) v.push_back(k);
        return v;
    }();
    return n;
}

}  // namespace wc
