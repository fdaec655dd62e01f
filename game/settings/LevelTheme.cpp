/*
 * Saves, restores and changes the global render settings for a level theme. apply() writes only
 * what the theme sets, so values from an earlier theme stay unless restore() first puts back a
 * snapshot from take(). The vertical fog is not in the snapshot, as its colour sits in a material
 * on a scene object.
 */
#include "game/settings/LevelTheme.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
void tintVerticalFog(const wc::Color& c) {
    wc::GameObject* fog = GameObjectHelper::getSceneObjectByName("VerticalFog");
    wc::Renderer* r = fog ? fog->getComponent<wc::Renderer>() : nullptr;
    std::shared_ptr<wc::Material> shared = r ? r->sharedMaterial() : nullptr;
    // A scene without the fog object, its renderer or a material is left as it is.
    if (!shared) return;
    std::shared_ptr<wc::Material> own = wc::Material::copy(*shared);
    own->setColor("_Color", c);
    r->setSharedMaterial(own);
}
}  // namespace

LevelTheme::Snapshot LevelTheme::take() {
    using RS = wc::RenderSettings;
    // Filled by position: the colours share one type, so an order other than Snapshot's would
    // still compile and mix them up.
    return {RS::skybox, RS::ambientSkyColor, RS::ambientEquatorColor, RS::ambientGroundColor, RS::fogColor};
}

void LevelTheme::restore(const Snapshot& s) {
    using RS = wc::RenderSettings;
    RS::skybox = s.skybox;
    RS::ambientSkyColor = s.ambientSky;
    RS::ambientEquatorColor = s.ambientEquator;
    RS::ambientGroundColor = s.ambientGround;
    RS::fogColor = s.fog;
}

void LevelTheme::apply(const SettingConfig& theme) {
    using RS = wc::RenderSettings;
    if (std::shared_ptr<wc::Material> sky = theme.skyBox.shared()) RS::skybox = sky;
    if (theme.changeSkyColor) RS::ambientSkyColor = theme.skyColor;
    if (theme.changeEquatorColor) RS::ambientEquatorColor = theme.equatorColor;
    if (theme.changeGroundColor) RS::ambientGroundColor = theme.groundColor;
    if (theme.changeFogColor) RS::fogColor = theme.fogColor;
    if (theme.changeVerticalFogColor) tintVerticalFog(theme.verticalFogColor);
}

}  // namespace game
