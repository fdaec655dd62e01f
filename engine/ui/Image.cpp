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
    TypeRegistry::enumeration<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    TypeRegistry::enumeration<FillMethod>(
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
    TypeRegistry::add<Image>("Image")
        .base<Graphic>()
        .field("sprite", &Image::sprite_)
        .field("imageType", &Image::type_)
        .field("fillMethod", &Image::fillMethod_)
        .field("fillAmount", &Image::fillAmount_)
        .field("fillOrigin", &Image::fillOrigin_)
        .field("fillClockwise", &Image::fillClockwise_);
}

void Image::setSprite(std::shared_ptr<Texture> tex) {
    std::string name = tex ? tex->name() : std::string();
    sprite_.set(std::move(tex), name);
}

void Image::setFillAmount(float a) { fillAmount_ = std::clamp(a, 0.f, 1.f); }

bool Image::contentChanged() const {
    std::shared_ptr<Texture> sprite = sprite_.shared();
    FillParams fill{fillMethod_, fillOrigin_, fillClockwise_, fillAmount_};
    bool changed = sprite != shownSprite_ || type_ != shownType_ || fill.method != shownFill_.method ||
                   fill.origin != shownFill_.origin || fill.clockwise != shownFill_.clockwise ||
                   fill.amount != shownFill_.amount;
    shownSprite_ = sprite;
    shownType_ = type_;
    shownFill_ = fill;
    return changed;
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
    std::vector<FillVertex> local;
    ImageFill::build(rt->rect(), {fillMethod_, fillOrigin_, fillClockwise_, fillAmount_}, local);
    if (local.empty()) return;
    const Mat4& m = transform()->localToWorldMatrix();
    std::vector<Vertex2D> v;
    v.reserve(local.size());
    for (auto& f : local) v.push_back({Vec2(m * Vec4(f.pos, 0, 1)), f.uv, c});
    Batch2D::drawTriangles(v.data(), int(v.size()), tex);
}

}  // namespace wc
