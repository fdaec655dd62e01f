/*
 * Reads key lists from JSON and samples them by time. Both readers reject times that go backwards,
 * which sample relies on for its binary search. Sampling finds the two keys around the time, then
 * mixes them linearly or runs a cubic Hermite curve whose tangents come from the keys on either
 * side.
 */
#include "engine/animation/Vec3Curve.h"

#include <algorithm>
#include <optional>

namespace wc {

namespace {
struct Neighbour {
    float time;
    Vec3 value;
};
}  // namespace

Vec3 Vec3Curve::sample(float t, Interpolation mode, float loopLength) const {
    if (keys.empty()) return Vec3(0);
    if (keys.size() == 1 || t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The early returns leave t strictly between the end times, so keys i and i + 1 both exist.
    // Among keys of equal time the last one becomes a, which makes duplicates act as a step.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Vec3Key& k) { return v < k.time; });
    size_t i = size_t(it - keys.begin()) - 1;
    const Vec3Key& a = keys[i];
    const Vec3Key& b = keys[i + 1];
    float h = b.time - a.time;
    // For keys at 1 and 3 and t = 1.5, h is 2 and u is 0.25.
    float u = h > 0 ? (t - a.time) / h : 0.f;
    if (mode == Interpolation::Linear) return glm::mix(a.value, b.value, u);

    const size_t n = keys.size();
    // Wrapping needs a key at each end of the loop, within a small tolerance, and at least one
    // between them to serve as the neighbour across the seam.
    const bool wraps = loopLength > 0 && n >= 3 && keys.front().time <= 1e-4f && keys.back().time >= loopLength - 1e-4f;
    auto before = [&](size_t k) -> std::optional<Neighbour> {
        if (k > 0) return Neighbour{keys[k - 1].time, keys[k - 1].value};
        // The last key sits on the same instant as the first, so the one before it is used. With a
        // loop of 2 and keys at 0, 0.5, 1.5 and 2, the neighbour before key 0 is at -0.5 and the
        // one after the last is at 2.5.
        if (wraps) return Neighbour{keys[n - 2].time - loopLength, keys[n - 2].value};
        return std::nullopt;
    };
    auto after = [&](size_t k) -> std::optional<Neighbour> {
        if (k + 1 < n) return Neighbour{keys[k + 1].time, keys[k + 1].value};
        if (wraps) return Neighbour{keys[1].time + loopLength, keys[1].value};
        return std::nullopt;
    };
    // Tangents through both neighbours; an open end eases in or out (zero tangent).
    auto tangent = [&](size_t k) {
        auto p = before(k), q = after(k);
        if (!p || !q || q->time - p->time <= 0) return Vec3(0);
        return (q->value - p->value) / (q->time - p->time);
    };
    // Tangents are slopes per unit of time; scaling by h fits them to u, which runs from 0 to 1.
    Vec3 m0 = tangent(i) * h, m1 = tangent(i + 1) * h;
    float u2 = u * u, u3 = u2 * u;
    // At u = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * m1;
}

// Equal times are accepted. On failure, out keeps the keys read before the bad one, so use it only
// when this returns true.
bool Vec3Curve::read(const nlohmann::json& j, Vec3Curve& out, std::string& error) {
    out.keys.clear();
    if (!j.is_array()) {
        error = "keys must be a list of [time, x, y, z]";
        return false;
    }
    for (auto& k : j) {
        if (!k.is_array() || k.size() != 4 || !std::all_of(k.begin(), k.end(), [](auto& v) { return v.is_number(); })) {
            error = "a key is not [time, x, y, z]: " + k.dump();
            return false;
        }
        Vec3Key key{k[0].get<float>(), Vec3(k[1].get<float>(), k[2].get<float>(), k[3].get<float>())};
        if (!out.keys.empty() && key.time < out.keys.back().time) {
            error = "key times must not go backwards";
            return false;
        }
        out.keys.push_back(key);
    }
    return true;
}

bool Vec3Curve::readScalar(const nlohmann::json& j, Vec3Curve& out, std::string& error) {
    out.keys.clear();
    if (!j.is_array()) {
        error = "keys must be a list of [time, value]";
        return false;
    }
    for (auto& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !(k[1].is_number() || k[1].is_boolean())) {
            error = "a key is not [time, value]: " + k.dump();
            return false;
        }
        // Booleans become 1 or 0, so on/off tracks can share the curve type.
        float v = k[1].is_boolean() ? (k[1].get<bool>() ? 1.f : 0.f) : k[1].get<float>();
        Vec3Key key{k[0].get<float>(), Vec3(v, 0, 0)};
        if (!out.keys.empty() && key.time < out.keys.back().time) {
            error = "key times must not go backwards";
            return false;
        }
        out.keys.push_back(key);
    }
    return true;
}

}  // namespace wc
