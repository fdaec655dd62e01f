#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Types.h"

namespace wc {

// A quick reader of mesh files in their usual shape: one object of number lists
// ("vertices", "normals", "uv", "colors", "triangles") and, optionally, "lods": lighter
// levels, each an object of the same lists and its "minScreenHeight". It reads the
// numbers straight into the lists, as the JSON reader would convert them; anything
// else (comments, other keys, a number JSON refuses, an index past 16 bits) makes it
// give up, so the file goes through the JSON reader and its messages instead.
class MeshFileReader {
public:
    struct Lists {
        std::vector<Vec3> vertices, normals;
        std::vector<Vec2> uv;
        std::vector<Color> colors;
        std::vector<uint16_t> triangles;
        float minScreenHeight = 0;  // a lighter level's
        std::vector<Lists> lods;    // lighter levels, from the most detailed down
    };
    static bool read(const std::string& text, Lists& out);
    // The same lists from a parsed file of any shape JSON allows (keys in any order, other
    // keys ignored); throws the JSON reader's exception on a missing or mistyped list. A
    // lighter level that cannot be read is left empty, with no height.
    static void readJson(const nlohmann::json& j, Lists& out);
};

}  // namespace wc
