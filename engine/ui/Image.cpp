/*
 * Builds an image's triangles in one of three ways and tells Graphic when they must be rebuilt.
 * build sends a simple image out as one quad, a sliced one through drawSliced as a grid of nine
 * cells, and leaves partial shapes to ImageFill. The latter two work in the rectangle's local
 * space and apply the world matrix to each vertex. contentChanged must cover every setting these
 * paths read, or a stale build would be drawn again.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Batch2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace wc {

void Image::registerType() {
    TypeRegistry::enumeration<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}, {"Sliced", ImageType::Sliced}});
    TypeRegistry::enumeration<FillMethod>(
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
    TypeRegistry::add<Image>("Image")
        .base<Graphic>()
        .field("sprite", &Image::sprite_)
        .field("imageType", &Image::type_)
        .field("fillMethod", &Image::fillMethod_)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillOrigin", &Image::fillOrigin_)
        .field("fillClockwise", &Image::fillClockwise_)
        .field("sliceBorder", &Image::sliceBorder_)
        .field("sliceScale", &Image::sliceScale_);
}

void Image::setSprite(std::shared_ptr<Texture> tex) {
    // The name is copied out first, as tex is moved from in the next call.
    std::string name = tex ? tex->name() : std::string();
    sprite_.set(std::move(tex), name);
}

void Image::setFillAmount(float a) { fillAmount_ = std::clamp(a, 0.f, 1.f); }

bool Image::contentChanged() const {
    std::shared_ptr<Texture> sprite = sprite_.shared();
    FillParams fill{fillMethod_, fillOrigin_, fillClockwise_, fillAmount_};
    // Compared before the shown values are overwritten, so a change is reported once. A new
    // setting that affects the build needs adding both here and to the records below.
    bool changed = sprite != shownSprite_ || type_ != shownType_ || fill.method != shownFill_.method ||
                   fill.origin != shownFill_.origin || fill.clockwise != shownFill_.clockwise ||
                   fill.amount != shownFill_.amount || sliceBorder_ != shownSlice_[0] || sliceScale_ != shownSlice_[1];
    shownSlice_[0] = sliceBorder_;
    shownSlice_[1] = sliceScale_;
    shownSprite_ = sprite;
    shownType_ = type_;
    shownFill_ = fill;
    return changed;
}

void Image::drawSliced(RectTransform& rt, const std::shared_ptr<Texture>& tex, const Color& c) const {
    Rect r = rt.rect();
    // An unset border on a 96x48 sprite gives 16 texels.
    float texels = sliceBorder_ > 0 ? sliceBorder_ : float(std::min(tex->width(), tex->height())) / 3.f;
    // Corners shrink together when the rectangle is smaller than two of them.
    float b = std::min({texels * sliceScale_, r.w * 0.5f, r.h * 0.5f});
    // The texture cut stays at the full border even when b was reduced, so a small rectangle shows
    // whole corners scaled down: for 16 texels of 96x48, ub is 1/6 and vb 1/3.
    float ub = texels / float(tex->width()), vb = texels / float(tex->height());
    const float xs[4] = {r.xMin(), r.xMin() + b, r.xMax() - b, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - b, r.yMax()};
    const float us[4] = {0, ub, 1 - ub, 1}, vs[4] = {0, vb, 1 - vb, 1};
    const Mat4& m = transform()->localToWorldMatrix();
    std::vector<Vertex2D> v;
    // Nine cells of two triangles, three vertices each.
    v.reserve(54);
    auto at = [&](int i, int j) { return Vertex2D{Vec2(m * Vec4(xs[i], ys[j], 0, 1)), Vec2(us[i], vs[j]), c}; };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vertex2D a = at(i, j), b2 = at(i, j + 1), c2 = at(i + 1, j + 1), d = at(i + 1, j);
            v.insert(v.end(), {a, b2, c2, a, c2, d});
        }
    Batch2D::drawTriangles(v.data(), int(v.size()), tex);
}

void Image::build(const Color& c) const {
    RectTransform* rt = rectTransform();
    std::shared_ptr<Texture> tex = sprite_.shared();
    if (type_ == ImageType::Simple) {
        auto w = rt->worldCorners();
        const Vec2 corners[4] = {w[0], w[1], w[2], w[3]};
        Batch2D::drawQuad(corners, tex, c);
        return;
    }
    // Without a sprite there are no texels to measure, so a sliced image goes on to the fill path
    // and follows the fill settings.
    if (type_ == ImageType::Sliced && tex) {
        drawSliced(*rt, tex, c);
        return;
    }
    std::vector<FillVertex> local;
    ImageFill::build(rt->rect(), {fillMethod_, fillOrigin_, fillClockwise_, fillAmount_}, local);
    // A fill amount of zero queues nothing.
    if (local.empty()) return;
    const Mat4& m = transform()->localToWorldMatrix();
    std::vector<Vertex2D> v;
    v.reserve(local.size());
    for (auto& f : local) v.push_back({Vec2(m * Vec4(f.pos, 0, 1)), f.uv, c});
    Batch2D::drawTriangles(v.data(), int(v.size()), tex);
}

}  // namespace wc
