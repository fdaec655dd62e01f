#pragma once
#include <memory>

#include "engine/core/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace wc {

class RectTransform;
class Texture;

enum class ImageType {
    Simple,  // the whole sprite over the rectangle
    Filled,  // only the part the fill amount shows
    Sliced,  // nine pieces: corners keep their size, edges and middle stretch (rounded panels)
};

// A sprite (or plain colour without one) stretched over the object's rectangle, tinted by
// its colour. A filled image shows the part of it its fill amount gives.
class Image : public Graphic {
public:
    static void registerType();

    // A texture asset ("Textures/Name"), or none for a plain colour.
    const AssetRef<Texture>& sprite() const { return sprite_; }
    void setSprite(const AssetRef<Texture>& s) { sprite_ = s; }
    void setSprite(std::shared_ptr<Texture> tex);

    // "imageType" in content.
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float a);
    // See FillParams::origin.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }

    // Sliced: the corner size in texels of the sprite (0: a third of its smaller side), and
    // canvas units per texel ("sliceBorder", "sliceScale").
    float sliceBorder() const { return sliceBorder_; }
    void setSliceBorder(float b) { sliceBorder_ = b; }
    float sliceScale() const { return sliceScale_; }
    void setSliceScale(float s) { sliceScale_ = s; }

protected:
    void build(const Color& color) const override;
    bool contentChanged() const override;

private:
    void drawSliced(RectTransform& rt, const std::shared_ptr<Texture>& tex, const Color& c) const;
    AssetRef<Texture> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    // What the last build showed.
    mutable std::shared_ptr<Texture> shownSprite_;
    mutable FillParams shownFill_{};
    mutable ImageType shownType_ = ImageType::Simple;
    float sliceBorder_ = 0, sliceScale_ = 1;
    mutable float shownSlice_[2] = {0, 1};
};

}  // namespace wc
