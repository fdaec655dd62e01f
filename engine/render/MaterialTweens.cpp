/*
 * Builds tweens that read and write one value of a material through its ordinary getters and
 * setters. Each method hands the tween engine a pair of functions, an end value, a duration and a
 * target. Both functions hold their own shared pointer to the material, so it lives at least as
 * long as they do.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"

namespace wc {

Tween MaterialTweens::color(std::shared_ptr<Material> m, const Color& end, float duration, const Object* target) {
    return color(std::move(m), "_Color", end, duration, target);
}

Tween MaterialTweens::color(std::shared_ptr<Material> m, const std::string& property, const Color& end, float duration,
                            const Object* target) {
    // The property name is captured by value because the caller's string may be gone before the
    // tween runs.
    return Tweens::to<Color>([m, property] { return m->getColor(property); },
                             [m, property](const Color& c) { m->setColor(property, c); }, end, duration, target);
}

Tween MaterialTweens::fade(std::shared_ptr<Material> m, float endAlpha, float duration, const Object* target) {
    return Tweens::to<float>([m] { return m->color().a; },
                             [m](const float& a) {
                                 // The colour is read afresh at each step and only its alpha
                                 // replaced, so red, green and blue set by other code during the
                                 // fade are kept.
                                 Color c = m->color();
                                 c.a = a;
                                 m->setColor(c);
                             },
                             endAlpha, duration, target);
}

Tween MaterialTweens::floatValue(std::shared_ptr<Material> m, const std::string& property, float end, float duration,
                                 const Object* target) {
    return Tweens::to<float>([m, property] { return m->getFloat(property); },
                             [m, property](const float& f) { m->setFloat(property, f); }, end, duration, target);
}

Tween MaterialTweens::vector(std::shared_ptr<Material> m, const std::string& property, const Vec4& end, float duration,
                             const Object* target) {
    return Tweens::to<Vec4>([m, property] { return m->getVector(property); },
                            [m, property](const Vec4& v) { m->setVector(property, v); }, end, duration, target);
}

Tween MaterialTweens::offset(std::shared_ptr<Material> m, const Vec2& end, float duration, const Object* target) {
    // Only the offset is written; the texture's scale stays as it was.
    return Tweens::to<Vec2>([m] { return m->mainTextureOffset(); }, [m](const Vec2& o) { m->setMainTextureOffset(o); },
                            end, duration, target);
}

}  // namespace wc
