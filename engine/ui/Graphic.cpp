/*
 * Draws a graphic from cached triangles while nothing they depend on has changed. draw compares
 * the world matrix, rectangle and final colour with those of the last build and asks the subclass,
 * through contentChanged, about the rest. On a match it queues the stored vertices; otherwise it
 * calls build and copies what that added to the batch.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace wc {

void Graphic::registerType() {
    TypeRegistry::add<Graphic>("Graphic").field("color", &Graphic::color_).field("raycastTarget", &Graphic::raycastTarget_);
}

RectTransform* Graphic::rectTransform() const { return RectTransform::of(gameObject()); }

void Graphic::onCreate() {
    RectTransform::of(gameObject());
    RectTransform::invalidateParts(gameObject());
}

void Graphic::onDestroy() { RectTransform::invalidateParts(gameObject()); }

Color Graphic::drawColor(float groupAlpha) const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

void Graphic::draw(float groupAlpha) const {
    // Group alpha is part of the compared colour, so a fading group causes rebuilds.
    const Color color = drawColor(groupAlpha);
    const Mat4& matrix = transform()->localToWorldMatrix();
    const Rect rect = rectTransform()->rect();
    // Called on every draw, outside the condition below, because it also records the current
    // content.
    bool changed = contentChanged();
    // Under a clip the batch may drop the triangles: build those each time.
    bool keep = !Batch2D::currentClip();
    if (keep && hasBuild_ && !changed && matrix == builtMatrix_ && rect == builtRect_ && color == builtColor_) {
        if (!built_.empty()) Batch2D::drawTriangles(built_.data(), int(built_.size()), builtTexture_);
        return;
    }
    const size_t first = Batch2D::vertices().size();
    build(color);
    hasBuild_ = keep;
    if (!keep) return;
    const auto& v = Batch2D::vertices();
    built_.assign(v.begin() + std::ptrdiff_t(first), v.end());
    // One texture is stored for the whole build, so a subclass's build must queue all its
    // triangles with the same one.
    builtTexture_ = built_.empty() ? nullptr : Batch2D::commands().back().texture;
    builtMatrix_ = matrix;
    builtRect_ = rect;
    builtColor_ = color;
}

}  // namespace wc
