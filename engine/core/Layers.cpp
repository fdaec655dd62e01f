/*
 * Keeps one global table of layer names, indexed by layer number, which serves lookups in both
 * directions and the building of bit masks from names. The table fills itself with defaults on
 * first use; load resets it and then lays the file's entries over the defaults, so layers the file
 * leaves out keep their default names.
 */
#include "engine/core/Layers.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLoad.h"
#include "engine/core/Log.h"

namespace wc {
namespace {
// An empty name at index 0 means the table has not been filled yet, so layer 0 must keep a name.
std::array<std::string, Layers::kMax> gNames;
const std::string kEmpty;
}  // namespace

void Layers::resetToDefaults() {
    gNames.fill("");
    gNames[0] = "Default";
    gNames[1] = "TransparentFX";
    gNames[2] = "Ignore Raycast";
    gNames[4] = "Water";
    gNames[5] = "UI";
}

int Layers::nameToLayer(const std::string& name) {
    if (gNames[0].empty()) resetToDefaults();
    for (int i = 0; i < kMax; ++i)
        if (!name.empty() && gNames[i] == name) return i;
    return -1;
}

const std::string& Layers::layerToName(int layer) {
    if (gNames[0].empty()) resetToDefaults();
    return (layer >= 0 && layer < kMax) ? gNames[layer] : kEmpty;
}

// With the default names, "Default" and "UI" give bits 0 and 5: 1 | 32 = 33.
uint32_t Layers::mask(std::initializer_list<const char*> names) {
    uint32_t m = 0;
    // One line a mask: a broken layer table would otherwise give one per name.
    std::string unknown;
    for (const char* n : names) {
        int l = nameToLayer(n);
        if (l < 0)
            unknown += std::string(unknown.empty() ? "" : ", ") + "\"" + n + "\"";
        else
            m |= 1u << l;
    }
    if (!unknown.empty()) Log::warn("layer mask: unknown layer " + unknown);
    return m;
}

void Layers::setName(int layer, const std::string& name) {
    if (gNames[0].empty()) resetToDefaults();
    if (layer >= 0 && layer < kMax) gNames[layer] = name;
}

bool Layers::load(const std::string& file) {
    resetToDefaults();
    auto r = JsonLoad::readFile(file, "layers");
    // readFile logs a bad file itself but is silent about a missing one, so only that case is
    // reported here.
    if (r.status == JsonLoad::Status::Missing) Log::warn("layers: cannot open " + file + ", using defaults");
    if (!r.ok()) return false;
    const nlohmann::json& j = r.value;
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_object()) {
        Log::error("layers: " + file + " is not a {\"layers\": {index: name}} object; using defaults");
        return false;
    }
    for (auto& [k, v] : j["layers"].items()) {
        int idx = -1;
        try {
            // A key that is no number makes stoi throw and leaves idx at -1, so it is reported
            // below like an index out of range.
            idx = std::stoi(k);
        } catch (...) {
        }
        if (idx < 0 || idx >= kMax || !v.is_string()) {
            Log::error(strf("layers: bad entry \"%s\" in %s", k.c_str(), file.c_str()));
            continue;
        }
        gNames[idx] = v.get<std::string>();
    }
    return true;
}

}  // namespace wc
