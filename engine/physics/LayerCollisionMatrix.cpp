/*
 * Keeps one bit mask per layer of the layers it ignores, and answers collision questions from
 * those masks. Loading clears the table, then marks the pairs listed in the JSON through the same
 * setter that runtime changes use. The table is shared by the whole process and has no locking.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLoad.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace wc {
namespace {
// Bit b of gIgnore[a] always equals bit a of gIgnore[b], so argument order never matters; write
// through setIgnore to keep it so.
std::array<uint32_t, Layers::kMax> gIgnore{};

bool valid(int l) { return l >= 0 && l < Layers::kMax; }

// -2 for "*", -1 for an unknown name.
int layerOf(const nlohmann::json& j) {
    if (!j.is_string()) return -1;
    const std::string& s = j.get_ref<const std::string&>();
    if (s == "*") return -2;
    return Layers::nameToLayer(s);
}
}  // namespace

bool LayerCollisionMatrix::collides(int a, int b) {
    if (!valid(a) || !valid(b)) return true;
    return !(gIgnore[a] & (1u << b));
}

void LayerCollisionMatrix::setIgnore(int a, int b, bool ignore) {
    if (!valid(a) || !valid(b)) {
        Log::error(strf("physics: layer pair %d/%d is out of range 0..31", a, b));
        return;
    }
    if (ignore) {
        gIgnore[a] |= 1u << b;
        gIgnore[b] |= 1u << a;
    } else {
        gIgnore[a] &= ~(1u << b);
        gIgnore[b] &= ~(1u << a);
    }
}

// Inverted because the table stores exceptions; a bad layer gets every bit, in line with
// collides().
uint32_t LayerCollisionMatrix::collisionMask(int layer) { return valid(layer) ? ~gIgnore[layer] : 0xFFFFFFFFu; }

void LayerCollisionMatrix::reset() { gIgnore.fill(0); }

bool LayerCollisionMatrix::load(const std::string& file) {
    // Clearing first means a failed load leaves everything colliding.
    reset();
    // Silent: the core already reported a missing or bad layer table.
    std::string text, problem;
    nlohmann::json j;
    if (!JsonLoad::readBytes(file, text, problem) || !JsonLoad::parse(text, j, problem) || !j.is_object()) return false;
    auto c = j.find("collisions");
    // The section is optional, so its absence counts as success.
    if (c == j.end()) return true;
    auto ig = c->is_object() ? c->find("ignore") : c->end();
    if (!c->is_object() || ig == c->end() || !ig->is_array()) {
        Log::error("layers: \"collisions\" in " + file + " must be {\"ignore\": [[layer, layer], ...]}");
        return false;
    }
    bool ok = true;
    for (auto& pair : *ig) {
        int a = pair.is_array() && pair.size() == 2 ? layerOf(pair[0]) : -1;
        int b = pair.is_array() && pair.size() == 2 ? layerOf(pair[1]) : -1;
        // Two wildcards are refused, as they would switch off every collision.
        if (a == -1 || b == -1 || (a == -2 && b == -2)) {
            Log::error("layers: bad collision pair " + pair.dump() + " in " + file);
            ok = false;
            continue;
        }
        // A wildcard matches every index: ["UI", "*"] fixes x and runs y over all layers, UI
        // itself included.
        for (int x = 0; x < Layers::kMax; ++x) {
            if (a != -2 && a != x) continue;
            for (int y = 0; y < Layers::kMax; ++y)
                if (b == -2 || b == y) setIgnore(x, y, true);
        }
    }
    return ok;
}

}  // namespace wc
