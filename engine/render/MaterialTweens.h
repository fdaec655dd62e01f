#pragma once
#include <memory>
#include <string>

#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace wc {

class Material;
class Object;

// Tweens of material values, on the generic tween engine. The tween keeps the material
// alive; pass the object that uses it (e.g. its renderer) as `target` so the tween dies
// with it. Tweening a shared material changes every renderer that shares it.
class MaterialTweens {
public:
    static Tween color(std::shared_ptr<Material> m, const Color& end, float duration, const Object* target = nullptr);
    static Tween color(std::shared_ptr<Material> m, const std::string& property, const Color& end, float duration,
                       const Object* target = nullptr);
    // The alpha of "_Color" alone.
    static Tween fade(std::shared_ptr<Material> m, float endAlpha, float duration, const Object* target = nullptr);
    static Tween floatValue(std::shared_ptr<Material> m, const std::string& property, float end, float duration,
                            const Object* target = nullptr);
    static Tween vector(std::shared_ptr<Material> m, const std::string& property, const Vec4& end, float duration,
                        const Object* target = nullptr);
    // The main texture's offset.
    static Tween offset(std::shared_ptr<Material> m, const Vec2& end, float duration, const Object* target = nullptr);
};

}  // namespace wc
