#pragma once
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Fields.h"
#include "engine/render/Texture.h"
#include "game/settings/AnimalType.h"

namespace game {

// One animal skin of the roster, as set on the settings object. The same description
// loads the scene's roster and stores a record whole in the save file.
struct AnimalDescription {
    std::string animalID;  // also the shop item name and the animal's sound group
    AnimalType animalType = AnimalType::None;
    std::string prefabPath;  // project path of the animal's template, with a "Resources" folder
    wc::TemplateRef prefabGroup;
    wc::TemplateRef buttonPrefab;
    wc::AssetRef<wc::Texture> spriteIcon;
    bool lockedOnInit = true;
    bool isActive = false;
    int numRewards = 0;
    int numRewardsCompleted = 0;
    bool isAvailable = false;
    int level = -1;  // the level whose cage frees this animal; -1 none
    bool hasCageOnLevel = false;
    wc::Vec3 shopAnimalOffset{0, 0, 0};
    float shopAnimalRotation = 0;

    // The animal's template: the pieces of `prefabPath` after its first "Resources" piece,
    // the extension dropped. Null without such a piece or when it does not load.
    std::shared_ptr<wc::Template> prefab() const;
    // The key `prefab` loads, "" without a "Resources" piece.
    static std::string prefabKey(const std::string& prefabPath);

    static void describe(wc::RecordBuilder<AnimalDescription>& b);
};

}  // namespace game
