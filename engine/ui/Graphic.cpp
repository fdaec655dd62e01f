#include "engine/ui/Graphic.h"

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

}  // namespace wc
