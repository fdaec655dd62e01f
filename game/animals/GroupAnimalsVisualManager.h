#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/settings/AnimalType.h"

namespace game {

class CalledAnimal;

// Recoloured, hidden base copies of each skin's group template, one per size tier, kept for
// the run: a call instances them, so no call makes new materials.
class GroupAnimalsVisualManager {
public:
    // A new, shown instance of the recoloured base of `animalID` at size tier `level` (0..2);
    // `makeBase` makes the plain copy the base is built from, the first time only.
    template <class T>
    static T* GetInstance(const std::string& animalID, const std::function<wc::GameObject*()>& makeBase, int level) {
        wc::GameObject* go = instance(animalID, makeBase, level);
        return go ? go->getComponent<T>() : nullptr;
    }
    // A new group copy of the active skin of `type`: a plain copy of its group template (or of
    // `fallbackTemplate` when it has none) under the power-up, else the recoloured instance of
    // tier `sizeIDx`. None without an active skin outside the power-up.
    static wc::GameObject* NewGroupCopy(AnimalType type, CalledAnimal* fallbackTemplate, int sizeIDx);
    static void ClearCache();
    static void resetStatics() { cachedBases_.clear(); }

private:
    static wc::GameObject* instance(const std::string& animalID, const std::function<wc::GameObject*()>& makeBase,
                                    int level);
    static void recolour(wc::GameObject* base, const std::string& animalID, int level);
    static inline std::map<std::string, std::array<wc::Ref<wc::GameObject>, 3>> cachedBases_;
};

}  // namespace game
