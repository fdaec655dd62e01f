#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Types.h"
#include "game/settings/AnimalType.h"

namespace game {

class Eagle;
class Elephant;
class Gorilla;

// Hue and tone of one skin's group copies per size tier (S, M, L).
struct GroupAnimalData {
    std::string animalID;
    float sHUE = 0, mHUE = 0, lHUE = 0;
    wc::Color sTone{1, 1, 1, 0}, mTone{1, 1, 1, 0}, lTone{1, 1, 1, 0};
    static void describe(wc::RecordBuilder<GroupAnimalData>& b);
};

// The colour table of group copies: the shader they get (with "_HUE" and "_ToneColor").
struct GroupAnimalsData {
    std::string shader = "Hue";
    std::vector<GroupAnimalData> groupAnimalsConfiguration;
    static void describe(wc::RecordBuilder<GroupAnimalsData>& b);
};

// The level of each animal type ("AnimalsLevels"), its price, and the group copies a call
// brings: one copy a level up to `maxGroupAnimals`, then larger copies up to the last tier.
class AnimalsLevelingController : public wc::Component {
public:
    struct GroupAnimalData {
        float sc = 1;
        std::string scName;
    };
    static constexpr const char* kLevelsKey = "AnimalsLevels";

    int initLevelingPrice = 200;
    float levelingPriceMul = 2;
    int maxGroupAnimals = 5;
    bool resetNumGroupAnimalsOnExtraUp = false;
    std::vector<float> animalsScales{1.0f, 1.2f, 1.4f};
    std::vector<std::string> extraAnimalsScalesNames{"S", "M", "L"};
    GroupAnimalsData groupAnimalsConfiguration;

    wc::Ref<wc::Transform> gorillasGroupOrderTr, elephantsGroupOrderTr, eaglesGroupOrderTr;
    std::vector<wc::Ref<wc::Transform>> groupGorillasOrderTransforms;

    static AnimalsLevelingController* current() { return current_.get(); }

    static int GetAnimalLevel(AnimalType t);
    static bool CanAnimalBeLeveledUp(AnimalType t);
    static int GetAnimalLevelUpPrice(AnimalType t);
    // Null (empty) without a controller.
    static std::vector<GroupAnimalData> GetGroupAnimalsData(AnimalType t, int levelsOffset);
    static int GetAnimalSizeLevel(AnimalType t);
    static int LevelUpAnimal(AnimalType t);
    // Pays the price and raises the level in one write of the store; false when the level
    // cannot be bought (no controller, at the top, unknown type, too few coins).
    static bool BuyLevelUp(AnimalType t);
    static void OnGorillaSpawn(Gorilla* gorilla);
    static void OnElephantSpawn(Elephant* elephant);
    static void OnEagleSpawn(Eagle* eagle);

    static const std::map<AnimalType, int>& AnimalsLevels();
    static void setAnimalsLevels(const std::map<AnimalType, int>& levels);
    static void resetStatics();

    void onCreate() override;
    void onDestroy() override;

private:
    // The formation moved onto the called animal; null when there is nothing to place.
    static wc::Transform* formationFor(AnimalType t, wc::Transform* animal, std::vector<GroupAnimalData>& D);
    // Puts a copy on its formation place with the place's and its size's scale.
    static void place(wc::Transform* copy, wc::Transform* place, float sc);
    int tiers() const;
    int groupSize() const;
    int maxLevel() const { return groupSize() * tiers(); }
    std::vector<GroupAnimalData> groupData(int level) const;
    static void load();
    static void store(bool flush);

    static inline wc::Ref<AnimalsLevelingController> current_;
    static inline std::map<AnimalType, int> levels_;
    static inline bool loaded_ = false;
};

}  // namespace game
