#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/settings/AnimalType.h"

namespace wc {
class Button;
class GameObject;
class Text;
}  // namespace wc

namespace game {

// A level-up button over one animal's button on the start screen: the next level, the group
// copies it brings and its price; coins pay for it, or a rewarded advertisement when they do
// not suffice. At the top level it shows its full state and no longer reacts.
class AnimalsLevelingButton : public wc::Component {
public:
    static constexpr const char* kClickBlockId = "AnimalsLevelingBtnClickBlock";
    static inline bool ClickBlocked = false;

    AnimalType animalType = AnimalType::Gorilla;
    std::string infoPostfix;

    wc::Ref<wc::Text> lvlTf, infoTF, moneyTF, moneyTFNotEnoughtMoney;
    std::string levelPrefix;
    wc::Ref<wc::GameObject> moneyField, moneyFieldNotEnoghtMoney, rewardedAdsField;
    wc::Ref<wc::GameObject> rewardAvailableState, rewardUnavailableState, maxLevelCont;
    wc::Ref<wc::Button> button;
    int curPrice = 0;
    int wasNumMoney = -1;

    bool isByReward() const { return isByReward_; }
    void setIsByReward(bool v);

    void onClick();
    void updateData();
    void updateRewardedField();
    void levelUp();
    static void StartClickBlock();
    static void ResetClickBlock();
    // The group copies a level brings, run-length coded by size name ("1M 4S").
    static std::string getAnimalTypeGroupAnimalsString(AnimalType type, int levelOffset);

    void onStart() override;
    void onUpdate() override;

private:
    bool isByReward_ = false;
};

}  // namespace game
