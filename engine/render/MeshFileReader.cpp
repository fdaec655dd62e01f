/*
 * Parses mesh text in one pass with a hand-written scanner, and fills the same lists from an
 * already parsed JSON document on a second path. On the quick path one function walks an object's
 * keys, picks a row or index parser for each and calls itself for lighter levels. They share one
 * cursor, and a failure anywhere comes back as false. Lists are appended to while reading, so
 * after a false return they may hold part of the file. The parsed path reports trouble by
 * exceptions instead, except inside lighter levels, which it blanks.
 */
#include "engine/render/MeshFileReader.h"

#include <charconv>
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

namespace wc {

namespace {

// A cursor over text it does not own, so the text must outlive it. Reads are checked against
// `end`, so no closing zero is relied on.
struct Scanner {
    const char* p;
    const char* end;

    void space() {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }
    // Steps past `c` only on a match, so after a failure the caller can try something else at the
    // same place; only white space is lost.
    bool take(char c) {
        space();
        if (p >= end || *p != c) return false;
        ++p;
        return true;
    }
    bool peek(char c) {
        space();
        return p < end && *p == c;
    }
    // A plain key: letters only, no escapes.
    bool key(std::string& out) {
        if (!take('"')) return false;
        const char* s = p;
        while (p < end && ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))) ++p;
        // A digit, an underscore or a backslash stops the loop before the closing quote and is
        // refused here.
        if (p >= end || *p != '"') return false;
        out.assign(s, p);
        ++p;
        return take(':');
    }
    // A number in JSON's grammar, converted as the JSON reader does (to double, then the
    // caller narrows it); `integral` tells whether it had no fraction or exponent.
    bool number(double& v, bool& integral) {
        // The grammar is checked by hand first because from_chars is looser: it would take "01",
        // "1." or "inf". `p` moves past the number only once everything has passed.
        space();
        const char* s = p;
        const char* q = p;
        if (q < end && *q == '-') ++q;
        if (q >= end || *q < '0' || *q > '9') return false;
        if (*q == '0') {
            ++q;
            if (q < end && *q >= '0' && *q <= '9') return false;  // no leading zeros
        } else {
            while (q < end && *q >= '0' && *q <= '9') ++q;
        }
        integral = true;
        if (q < end && *q == '.') {
            ++q;
            if (q >= end || *q < '0' || *q > '9') return false;
            while (q < end && *q >= '0' && *q <= '9') ++q;
            integral = false;
        }
        if (q < end && (*q == 'e' || *q == 'E')) {
            ++q;
            if (q < end && (*q == '+' || *q == '-')) ++q;
            if (q >= end || *q < '0' || *q > '9') return false;
            while (q < end && *q >= '0' && *q <= '9') ++q;
            integral = false;
        }
        auto r = std::from_chars(s, q, v);
        // A number too large for a double, such as 1e999, is refused here.
        if (r.ec != std::errc() || r.ptr != q) return false;
        // The bound itself is refused too, since 9007199254740993 rounds to 9007199254740992 and
        // could not be told from it.
        if (integral && (v >= 9007199254740992.0 || v <= -9007199254740992.0)) return false;  // not exact in a double
        p = q;
        return true;
    }
    // [[a, b, ...], ...] with `min`..`max` numbers a row.
    template <class Row> bool rows(std::vector<Row>& out, int min, int max, const std::function<Row(const float*, int)>& make) {
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            if (!take('[')) return false;
            float f[4];
            int n = 0;
            // An empty row skips the loop and is then refused by the `min` test with n at 0.
            if (!peek(']')) do {
                    double v;
                    bool integral;
                    // Testing the count before storing keeps `f` within its four slots, which
                    // holds as long as `max` is at most 4. A third number in a uv row ends here.
                    if (n == max || !number(v, integral)) return false;
                    // Integers go to float straight, as the JSON reader converts them.
                    f[n++] = integral && v == double(int64_t(v)) ? float(int64_t(v)) : float(v);
                } while (take(','));
            if (!take(']') || n < min) return false;
            out.push_back(make(f, n));
        } while (take(','));
        return take(']');
    }
    bool indices(std::vector<uint16_t>& out) {
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            double v;
            bool integral;
            // The range is tested before the narrowing cast, so 65536 is refused and does not wrap
            // to 0. Whether an index names an existing vertex is not looked at.
            if (!number(v, integral) || !integral || v < 0 || v > 65535) return false;
            out.push_back(uint16_t(v));
        } while (take(','));
        return take(']');
    }
};

}  // namespace

namespace {
// One object of lists; at the top (`level` 0) it may hold "lods", a list of such objects
// each with its "minScreenHeight".
bool readObject(Scanner& s, MeshFileReader::Lists& out, int level) {
    // One flag for each key number. A repeated key is refused, because its rows would be appended
    // to the first list's.
    bool seen[7] = {};
    if (!s.take('{')) return false;
    if (!s.peek('}')) do {
            std::string k;
            if (!s.key(k)) return false;
            // "lods" counts only at the top and "minScreenHeight" only one level down, so the
            // recursion goes no deeper than two objects.
            int which = k == "vertices"          ? 0
                        : k == "normals"         ? 1
                        : k == "uv"              ? 2
                        : k == "colors"          ? 3
                        : k == "triangles"       ? 4
                        : k == "lods"            ? (level == 0 ? 5 : -1)
                        : k == "minScreenHeight" ? (level == 1 ? 6 : -1)
                                                 : -1;
            if (which < 0 || seen[which]) return false;
            seen[which] = true;
            bool ok = false;
            switch (which) {
                case 0: ok = s.rows<Vec3>(out.vertices, 3, 3, [](const float* f, int) { return Vec3(f[0], f[1], f[2]); }); break;
                case 1: ok = s.rows<Vec3>(out.normals, 3, 3, [](const float* f, int) { return Vec3(f[0], f[1], f[2]); }); break;
                case 2: ok = s.rows<Vec2>(out.uv, 2, 2, [](const float* f, int) { return Vec2(f[0], f[1]); }); break;
                case 3:
                    ok = s.rows<Color>(out.colors, 3, 4, [](const float* f, int n) { return Color(f[0], f[1], f[2], n > 3 ? f[3] : 1.f); });
                    break;
                case 4: ok = s.indices(out.triangles); break;
                case 5:
                    if (!s.take('[')) return false;
                    ok = s.take(']');
                    if (!ok) do {
                            out.lods.emplace_back();
                            // The reference to the new level stays good during the call, since a
                            // level 1 object cannot add to any "lods".
                            if (!readObject(s, out.lods.back(), 1)) return false;
                        } while (s.take(','));
                    ok = ok || s.take(']');
                    break;
                case 6: {
                    double v;
                    bool integral;
                    ok = s.number(v, integral);
                    out.minScreenHeight = float(v);
                    break;
                }
            }
            if (!ok) return false;
        } while (s.take(','));
    if (!s.take('}')) return false;
    // Normals, uv and colours may be missing; vertices and triangles may not, nor a lighter
    // level's height. List lengths are not compared.
    return seen[0] && seen[4] && (level == 0 || seen[6]);
}
}  // namespace

bool MeshFileReader::read(const std::string& text, Lists& out) {
    Scanner s{text.data(), text.data() + text.size()};
    out = Lists{};
    if (!readObject(s, out, 0)) return false;
    s.space();
    // Anything but white space after the closing brace refuses the file.
    return s.p == s.end;
}

namespace {
void listsFromJson(const nlohmann::json& j, MeshFileReader::Lists& l, bool top) {
    // at() throws on a missing key or short row. Numbers past the third are ignored here, while
    // the quick path refuses them.
    for (auto& p : j.at("vertices")) l.vertices.emplace_back(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>());
    if (j.contains("normals"))
        for (auto& p : j["normals"]) l.normals.emplace_back(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>());
    if (j.contains("uv"))
        for (auto& p : j["uv"]) l.uv.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
    if (j.contains("colors"))
        for (auto& p : j["colors"])
            l.colors.emplace_back(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>(), p.size() > 3 ? p.at(3).get<float>() : 1.f);
    l.triangles = j.at("triangles").get<std::vector<uint16_t>>();
    if (!top) {
        l.minScreenHeight = j.at("minScreenHeight").get<float>();
        return;
    }
    if (!j.contains("lods")) return;
    // A level that cannot be read stays in its place with no height, so the loader drops
    // the levels with a line in the log and keeps the mesh.
    const nlohmann::json& levels = j.at("lods");
    // One blank level stands for the unreadable value, so the list is not empty and its height of
    // 0 shows the failure.
    if (!levels.is_array()) {
        l.lods.emplace_back();
        return;
    }
    for (auto& level : levels) {
        l.lods.emplace_back();
        try {
            listsFromJson(level, l.lods.back(), false);
        } catch (const nlohmann::json::exception&) {
            // The exception may come after some lists were filled, so the level is reset whole.
            l.lods.back() = MeshFileReader::Lists{};
        }
    }
}
}  // namespace

void MeshFileReader::readJson(const nlohmann::json& j, Lists& out) {
    out = Lists{};
    listsFromJson(j, out, true);
}

}  // namespace wc
