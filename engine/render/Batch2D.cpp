/*
 * Collects the frame's 2D triangles into one static vertex list, plus a list of commands that each
 * cover a consecutive run of it. The rectangle and quad calls turn into six vertices and, like raw
 * triangles, end in append, which reads the current order and clip at that moment, so both must be
 * set before the draw. Readers get the commands sorted; clear resets the queue, the clip stack and
 * the order together.
 */
#include "engine/render/Batch2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace wc {

void Batch2D::pushClip(const Rect& r) {
    // Each entry is already cut by those below it, so the top one alone is the whole scissor.
    clips_.push_back(clips_.empty() ? r : clips_.back().intersect(r));
}

void Batch2D::popClip() {
    if (clips_.empty()) {
        Log::warn("Batch2D::popClip without a clip");
        return;
    }
    clips_.pop_back();
}

std::optional<Rect> Batch2D::currentClip() {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void Batch2D::drawRect(const Rect& r, const Color& c) { drawTexture(r, nullptr, c); }

void Batch2D::drawTexture(const Rect& r, const std::shared_ptr<Texture>& tex, const Color& tint, const Rect& uv) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    drawQuad(corners, tex, tint, uv);
}

void Batch2D::drawQuad(const Vec2 c[4], const std::shared_ptr<Texture>& tex, const Color& tint, const Rect& uv) {
    const Vec2 t[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    const Vertex2D v[6] = {{c[0], t[0], tint}, {c[1], t[1], tint}, {c[2], t[2], tint},
                           {c[0], t[0], tint}, {c[2], t[2], tint}, {c[3], t[3], tint}};
    append(v, 6, tex);
}

void Batch2D::drawTriangles(const Vertex2D* v, int count, const std::shared_ptr<Texture>& tex) {
    if (!v || count < 3) return;
    // A trailing incomplete triangle is dropped: 8 vertices queue 6.
    append(v, count - count % 3, tex);
}

void Batch2D::append(const Vertex2D* v, int count, const std::shared_ptr<Texture>& tex) {
    const std::shared_ptr<Texture>& t = tex ? tex : Texture::white();
    std::optional<Rect> clip = currentClip();
    if (clip && clip->empty()) return;  // fully clipped away
    // Only the last command can grow, because a command's vertices must be consecutive in
    // vertices_.
    bool extend = !commands_.empty() && commands_.back().order == order_ && commands_.back().texture == t &&
                  commands_.back().clip == clip;
    if (!extend) commands_.push_back({order_, t, clip, int(vertices_.size()), 0});
    vertices_.insert(vertices_.end(), v, v + count);
    commands_.back().vertexCount += count;
}

std::vector<Batch2DCommand> Batch2D::sortedCommands() {
    std::vector<Batch2DCommand> c = commands_;
    // Only this copy is reordered; firstVertex still points into the unsorted vertices.
    std::stable_sort(c.begin(), c.end(), [](const Batch2DCommand& a, const Batch2DCommand& b) { return a.order < b.order; });
    return c;
}

void Batch2D::clear() {
    commands_.clear();
    vertices_.clear();
    clips_.clear();
    order_ = 0;
}

}  // namespace wc
