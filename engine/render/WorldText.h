#pragma once
#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace wc {

// Text in the 3D world, in its object's x-y plane, read from the side its -z faces (as a
// camera looking along +z at it sees it). `characterSize` is the font's em height in
// world units; the text is centred on the object vertically and by `alignment`
// horizontally. Drawn with the "Text" shader in the font's atlas; uses the default
// font when `font` is empty.
class WorldText final : public Renderer {
public:
    std::string text;
    AssetRef<Font> font;
    float characterSize = 1;
    Color color = Color::white();
    TextAlign alignment = TextAlign::Center;

    void setText(const std::string& t) { text = t; }
    const Mesh* drawMesh() const override;
    void onCreate() override;

private:
    void rebuild() const;
    mutable std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> mat_;
    mutable std::string builtText_;
    mutable float builtSize_ = -1;
    mutable TextAlign builtAlign_ = TextAlign::Center;
    mutable const Font* builtFont_ = nullptr;
};

}  // namespace wc
