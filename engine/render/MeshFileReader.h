#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace wc {

// A quick reader of mesh files in their usual shape: one object of number lists
// ("vertices", "normals", "uv", "colors", "triangles") and nothing else. It reads the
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
        bool hasVertices = false, hasTriangles = false;
    };
    static bool read(const std::string& text, Lists& out);
};

}  // namespace wc
