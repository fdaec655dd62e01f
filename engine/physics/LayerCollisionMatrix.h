#pragma once
#include <cstdint>
#include <string>

namespace wc {

// Which pairs of the 32 layers collide. Everything collides by default; the content's
// layer table (content/layers.json) lists the exceptions in its "collisions" section:
//   "collisions": { "ignore": [["Ragwell", "CharactersHelperCollider"], ["UI", "*"]] }
// where "*" stands for every layer.
class LayerCollisionMatrix {
public:
    static bool collides(int a, int b);
    static void setIgnore(int a, int b, bool ignore);
    // Bit mask of the layers that `layer` collides with.
    static uint32_t collisionMask(int layer);
    // Bad data: one log line per bad entry; the good entries still apply.
    static bool load(const std::string& file);
    static void reset();
};

}  // namespace wc
