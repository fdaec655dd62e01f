/*
 * Turns a string into a mesh of glyph quads when drawMesh() is called. rebuild() refreshes the
 * material on each call, but lays the text out again only when the text, size, font or alignment
 * differs from the built copies. Without any font it leaves the mesh as it was, so drawMesh() can
 * return null.
 */
#include "engine/render/WorldText.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace wc {

void WorldText::onCreate() {
    // Each text has its own material: its colour and atlas are its own.
    mat_ = Material::create("Text", "WorldText");
    setSharedMaterial(mat_);
}

const Mesh* WorldText::drawMesh() const {
    rebuild();
    return mesh_.get();
}

void WorldText::rebuild() const {
    std::shared_ptr<Font> f = font.shared();
    if (!f) f = Font::defaultFont();
    if (!f) return;
    // Done before the early return below, because a change of colour alone must show without a new
    // mesh.
    if (mat_) {
        mat_->setMainTexture(f->atlas());
        mat_->setColor(color);
    }
    if (mesh_ && builtText_ == text && builtSize_ == characterSize && builtFont_ == f.get() && builtAlign_ == alignment) return;
    builtText_ = text;
    builtSize_ = characterSize;
    builtFont_ = f.get();
    builtAlign_ = alignment;
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    std::vector<GlyphQuad> quads;
    float w = f->layout(text, characterSize, quads);
    float dx = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? -w * 0.5f : -w;
    // Puts the midpoint between ascent and descent at y 0: 0.8 and -0.2 give a shift of -0.3.
    float dy = -(f->ascent(characterSize) + f->descent(characterSize)) * 0.5f;
    std::vector<Vec3> v;
    std::vector<Vec3> n;
    std::vector<Vec2> uv;
    std::vector<uint16_t> t;
    for (auto& q : quads) {
        // Longer text is cut at a whole glyph, which keeps the 16-bit indices within the mesh's
        // limit.
        if (v.size() + 4 > Mesh::kMaxVertices) break;
        uint16_t b = uint16_t(v.size());
        float x0 = q.rect.x + dx, y0 = q.rect.y + dy, x1 = x0 + q.rect.w, y1 = y0 + q.rect.h;
        v.insert(v.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
        uv.insert(uv.end(), {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.yMax()}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.xMax(), q.uv.y}});
        n.insert(n.end(), 4, Vec3(0, 0, -1));
        t.insert(t.end(), {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)});
    }
    mesh_->clear();
    mesh_->setVertices(std::move(v));
    mesh_->setNormals(std::move(n));
    mesh_->setUV(std::move(uv));
    mesh_->setTriangles(std::move(t));
    mesh_->recalculateBounds();
}

}  // namespace wc
