#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Types.h"
#include "engine/math/Rect.h"

namespace wc {

class Texture;

struct Vertex2D {
    Vec2 pos;  // screen pixels, origin bottom-left, y up
    Vec2 uv;   // (0, 0) bottom-left of the texture
    Color color;
};

// One run of triangles with the same order, texture and clip.
struct Batch2DCommand {
    int order = 0;
    std::shared_ptr<Texture> texture;  // never null: untextured draws use Texture::white()
    std::optional<Rect> clip;
    int firstVertex = 0;
    int vertexCount = 0;
};

// The frame's 2D drawing in screen pixels (interface canvases, overlays, text), drawn
// over the 3D scene of every camera, by ascending sorting order; draws of one order keep
// the order they were made in. Queue draws during the frame, up to the render systems of
// order below 1000 (the scene draws at 1000); the list is emptied once drawn, and also in
// runs that draw nothing, so headless runs and tests can read what a frame queued.
class Batch2D {
public:
    static void setOrder(int sortingOrder) { order_ = sortingOrder; }
    static int order() { return order_; }

    // Scissor in screen pixels; nested clips intersect. Pop restores the previous one.
    static void pushClip(const Rect& r);
    static void popClip();
    static std::optional<Rect> currentClip();

    static void drawRect(const Rect& r, const Color& c);
    static void drawTexture(const Rect& r, const std::shared_ptr<Texture>& tex, const Color& tint = Color::white(),
                            const Rect& uv = Rect::unit());
    // A quad from four corners (bottom-left, top-left, top-right, bottom-right), for
    // rotated or skewed images.
    static void drawQuad(const Vec2 corners[4], const std::shared_ptr<Texture>& tex, const Color& tint,
                         const Rect& uv = Rect::unit());
    // Arbitrary triangles (three vertices each), e.g. radial fills.
    static void drawTriangles(const Vertex2D* v, int count, const std::shared_ptr<Texture>& tex);

    // The queued frame, sorted by order (stable).
    static std::vector<Batch2DCommand> sortedCommands();
    static const std::vector<Batch2DCommand>& commands() { return commands_; }
    static const std::vector<Vertex2D>& vertices() { return vertices_; }
    static void clear();

private:
    static void append(const Vertex2D* v, int count, const std::shared_ptr<Texture>& tex);
    static inline int order_ = 0;
    static inline std::vector<Rect> clips_;
    static inline std::vector<Batch2DCommand> commands_;
    static inline std::vector<Vertex2D> vertices_;
};

}  // namespace wc
