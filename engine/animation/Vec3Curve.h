#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Types.h"

namespace wc {

enum class Interpolation { Linear, Smooth };

struct Vec3Key {
    float time = 0;
    Vec3 value{0};
};

// Keyed 3D values over time, sampled linearly or along a smooth curve through the keys.
class Vec3Curve {
public:
    std::vector<Vec3Key> keys;  // ascending times

    bool empty() const { return keys.empty(); }
    // Value at `t`; before the first and after the last key the end values hold. When
    // `loopLength` > 0 and the keys span the whole loop, the smooth form takes its
    // neighbours across the seam so a cycle flows into the next.
    Vec3 sample(float t, Interpolation mode, float loopLength = 0) const;

    // From [[time, x, y, z], ...]; false with `error` set on bad data.
    static bool read(const nlohmann::json& j, Vec3Curve& out, std::string& error);
    // One number a key, from [[time, v], ...], kept in x.
    static bool readScalar(const nlohmann::json& j, Vec3Curve& out, std::string& error);
};

}  // namespace wc
