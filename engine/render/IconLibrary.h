#pragma once
#include <memory>
#include <string>
#include <vector>

namespace wc {

class Texture;

// Icon images drawn from vector shapes, named "icon:coin", "icon:key", ... in any texture
// field (an Image's "sprite" too). Built-in icons: coin, key, gear, restart, shop, star,
// heart, lock, play, pause, close, check, plus, home, sound, bee, eagle, elephant,
// gorilla. Content adds more as Resources/Icons/NAME.json in the same shape list form
// (see content/README.md); a file wins over a built-in of the same name.
class IconLibrary {
public:
    // Null (with a log line) for an unknown name or a bad shape list.
    static std::shared_ptr<Texture> icon(const std::string& name);
    // Draws a shape list (the JSON text of an icon) into a size x size image.
    static std::shared_ptr<Texture> fromShapes(const std::string& name, const std::string& json, int size = 128);
    static const std::vector<std::string>& builtInNames();
};

}  // namespace wc
