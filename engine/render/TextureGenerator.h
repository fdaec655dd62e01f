#pragma once
#include <memory>
#include <string>
#include <vector>

namespace wc {

class Texture;

// Textures drawn at load instead of read from files, by asset key:
// "Generated/Ground", "Generated/Turf" (near white, for tinting), "Generated/Rock",
// "Generated/Bark" (tiling, repeat-wrapped),
// "Generated/Leaves" and "Generated/GrassCard" (cards with transparent gaps for the
// Cutout shader), "Generated/Noise", "Generated/Gradient", and particle sheets of four
// frames in a row: "Generated/Particles/Dust", ".../Smoke", ".../Leaves", ".../Sparks",
// ".../Explosion", ".../Sting", and white rounded shapes for sliced interface images:
// "Generated/UI/Panel", "Generated/UI/Button" (with a darker lip below), "Generated/UI/Pill",
// "Generated/UI/Circle". Null for other names.
class TextureGenerator {
public:
    static std::shared_ptr<Texture> generate(const std::string& key);
    static const std::vector<std::string>& names();
    // Frames across a particle sheet of that key; 1 for other textures.
    static int sheetFrames(const std::string& key);
};

}  // namespace wc
