#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace wc {

// Physics / rendering layers by name (32 at most), from content/layers.json.
class Layers {
public:
    static constexpr int kMax = 32;
    // -1 when unknown.
    static int nameToLayer(const std::string& name);
    static const std::string& layerToName(int layer);
    // Bit mask of the named layers; unknown names are logged and skipped.
    static uint32_t mask(std::initializer_list<const char*> names);
    static uint32_t allBut(std::initializer_list<const char*> names) { return ~mask(names); }
    static constexpr uint32_t all() { return 0xFFFFFFFFu; }

    // Loads names (and leaves the collision matrix to physics). Bad data: one log line,
    // the built-in defaults stay.
    static bool load(const std::string& file);
    static void setName(int layer, const std::string& name);
    static void resetToDefaults();
};

}  // namespace wc
