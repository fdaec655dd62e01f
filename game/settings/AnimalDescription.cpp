/*
 * Derives a template's asset key from its project path and ties the record's fields to their
 * stored names. prefab() works the key out anew on each call, so a changed prefabPath takes effect
 * at the next one.
 */
#include "game/settings/AnimalDescription.h"

#include <vector>

#include "game/util/TextTools.h"

namespace game {

// "Assets/Resources/Animals/Whale.prefab" splits into four pieces with "Resources" at index 1; the
// two after it are joined again as "Animals/Whale".
std::string AnimalDescription::prefabKey(const std::string& prefabPath) {
    std::vector<std::string> pieces = TextTools::split(prefabPath, '/');
    size_t r = 0;
    while (r < pieces.size() && pieces[r] != "Resources") ++r;
    // Covers both a path without the folder and one that ends with it, where no piece is left to
    // form a key.
    if (r + 1 >= pieces.size()) return "";
    std::string key;
    for (size_t i = r + 1; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        // The last piece is cut at its first dot, so "Whale.big.prefab" becomes "Whale"; dots in
        // folder names stay.
        if (i + 1 == pieces.size()) piece = piece.substr(0, piece.find('.'));
        key += (key.empty() ? "" : "/") + piece;
    }
    return key;
}

std::shared_ptr<wc::Template> AnimalDescription::prefab() const {
    std::string key = prefabKey(prefabPath);
    if (key.empty()) return nullptr;
    return wc::Assets::loadTemplate(key);
}

// Scene data and save records share these names, so renaming one affects both.
void AnimalDescription::describe(wc::RecordBuilder<AnimalDescription>& b) {
    b.field("animalID", &AnimalDescription::animalID)
        .field("animalType", &AnimalDescription::animalType)
        .field("prefabPath", &AnimalDescription::prefabPath)
        .field("prefabGroup", &AnimalDescription::prefabGroup)
        .field("buttonPrefab", &AnimalDescription::buttonPrefab)
        .field("spriteIcon", &AnimalDescription::spriteIcon)
        .field("lockedOnInit", &AnimalDescription::lockedOnInit)
        .field("isActive", &AnimalDescription::isActive)
        .field("numRewards", &AnimalDescription::numRewards)
        .field("numRewardsCompleted", &AnimalDescription::numRewardsCompleted)
        .field("isAvailable", &AnimalDescription::isAvailable)
        .field("level", &AnimalDescription::level)
        .field("hasCageOnLevel", &AnimalDescription::hasCageOnLevel)
        .field("shopAnimalOffset", &AnimalDescription::shopAnimalOffset)
        .field("shopAnimalRotation", &AnimalDescription::shopAnimalRotation);
}

}  // namespace game
