#include "game/player/AnimalIconReplacer.h"

#include "engine/render/Renderer.h"
#include "game/settings/GameSettings.h"

namespace game {

// A skin without an icon is not tried again until the active skin changes.
void AnimalIconReplacer::onLateUpdate() {
    AnimalDescription* desc = GameSettings::GetActiveAnimalDescByType(animalType);
    if (!desc || desc->animalID == curAnimalID) return;
    curAnimalID = desc->animalID;
    std::shared_ptr<wc::Texture> icon = desc->spriteIcon.shared();
    wc::Renderer* r = getComponent<wc::Renderer>();
    if (!icon || !r) return;
    if (std::shared_ptr<wc::Material> m = r->material()) m->setMainTexture(icon);
}

}  // namespace game
