#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/settings/AnimalType.h"

namespace game {

// Shows the icon of the active skin of one animal type on its object's 3D renderer.
class AnimalIconReplacer : public wc::Component {
public:
    AnimalType animalType = AnimalType::None;
    std::string curAnimalID;

    void onLateUpdate() override;
};

}  // namespace game
