/*
 * Shows one animal type's next level and price and turns clicks into level-ups. onStart finds the
 * child widgets by name, then updateData picks one of three looks: coins, rewarded ad or full
 * level. onUpdate repeats that when the coin count differs from the one last shown, and polls the
 * ad state each frame in reward mode. Clicks either buy through AnimalsLevelingController or
 * request an ad whose callback levels up. The click block is static, so one button's ad request
 * holds back the other buttons too.
 */
#include "game/animals/AnimalsLevelingButton.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/animals/AnimalsLevelingController.h"
#include "game/services/APIManager.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"

namespace game {

namespace {
wc::Text* textOf(wc::GameObject* go) { return go ? go->getComponent<wc::Text>() : nullptr; }

// Skips setActive when the state already matches, since updateRewardedField comes through here
// every frame in reward mode.
void showIf(wc::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->setActive(on);
}

std::string lowerName(AnimalType t) {
    std::string s = animalTypeName(t);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void AnimalsLevelingButton::onStart() {
    wc::GameObject* go = gameObject();
    lvlTf.reset(GameObjectHelper::getChildComponentByName<wc::Text>(go, "LvlTf"));
    if (wc::Text* t = lvlTf.get()) {
        // Strips the trailing digits of the authored text to keep only its prefix: "Lvl 12" leaves
        // "Lvl ".
        levelPrefix = t->text();
        while (!levelPrefix.empty() && levelPrefix.back() >= '0' && levelPrefix.back() <= '9') levelPrefix.pop_back();
    }
    infoTF.reset(GameObjectHelper::getChildComponentByName<wc::Text>(go, "InfoTf"));
    moneyField.reset(GameObjectHelper::getChildByName(go, "MoneyField"));
    // Both price texts are named "MoneyTF", so each is looked up under its own parent field.
    moneyTF.reset(textOf(GameObjectHelper::getChildByName(moneyField.get(), "MoneyTF")));
    moneyFieldNotEnoghtMoney.reset(GameObjectHelper::getChildByName(go, "MoneyFieldNotEnoghtMoney"));
    moneyTFNotEnoughtMoney.reset(textOf(GameObjectHelper::getChildByName(moneyFieldNotEnoghtMoney.get(), "MoneyTF")));
    rewardedAdsField.reset(GameObjectHelper::getChildByName(go, "RewardedAdsField"));
    rewardAvailableState.reset(GameObjectHelper::getChildByName(rewardedAdsField.get(), "RewardAvailableState"));
    rewardUnavailableState.reset(GameObjectHelper::getChildByName(rewardedAdsField.get(), "RewardUnavailableState"));
    maxLevelCont.reset(GameObjectHelper::getChildByName(go, "MaxLevelCont"));
    button.reset(go->getComponent<wc::Button>());
    showIf(rewardedAdsField.get(), false);
    showIf(maxLevelCont.get(), false);
    if (wc::Button* b = button.get()) {
        // The listener holds a Ref and tests it on each click instead of trusting a raw this.
        wc::Ref<AnimalsLevelingButton> self(this);
        b->onClick().addListener([self] {
            if (self) self->onClick();
        });
    }
    ResetClickBlock();
    updateData();
}

void AnimalsLevelingButton::onUpdate() {
    // wasNumMoney starts at -1 and takes the coin count at each updateData, so the texts are
    // rebuilt only after a change.
    if (GameSettings::NumCoins() != wasNumMoney) updateData();
    updateRewardedField();
}

void AnimalsLevelingButton::updateData() {
    const int coins = GameSettings::NumCoins();
    if (AnimalsLevelingController::CanAnimalBeLeveledUp(animalType)) {
        // Shows the level being bought, one above the stored one; the info text below uses the
        // same offset of 1.
        if (wc::Text* t = lvlTf.get()) t->setText(levelPrefix + std::to_string(AnimalsLevelingController::GetAnimalLevel(animalType) + 1));
        curPrice = AnimalsLevelingController::GetAnimalLevelUpPrice(animalType);
        if (wc::Text* t = moneyTF.get()) t->setText(std::to_string(curPrice));
        if (wc::Text* t = moneyTFNotEnoughtMoney.get()) t->setText(std::to_string(curPrice));
        // With a price of 400, 399 coins switch to the ad and 400 stay with coins.
        setIsByReward(coins < curPrice);
        if (wc::Text* t = infoTF.get()) t->setText(getAnimalTypeGroupAnimalsString(animalType, 1) + infoPostfix);
        wasNumMoney = coins;
        return;
    }
    // Must precede the hiding below, because it shows the money field; it also clears the flag,
    // which stops the ad polling.
    setIsByReward(false);
    showIf(maxLevelCont.get(), true);
    if (wc::Text* t = lvlTf.get()) showIf(t->gameObject(), false);
    if (wc::Text* t = infoTF.get()) showIf(t->gameObject(), false);
    showIf(moneyField.get(), false);
    showIf(moneyFieldNotEnoghtMoney.get(), false);
    showIf(rewardedAdsField.get(), false);
    wasNumMoney = coins;
    if (wc::Button* b = button.get()) b->setInteractable(false);
}

void AnimalsLevelingButton::setIsByReward(bool v) {
    // Set before updateRewardedField, which returns early while the flag is false.
    isByReward_ = v;
    showIf(rewardedAdsField.get(), v);
    showIf(moneyField.get(), !v);
    showIf(moneyFieldNotEnoghtMoney.get(), v);
    updateRewardedField();
}

void AnimalsLevelingButton::updateRewardedField() {
    if (!isByReward_) return;
    const bool ready = APIManager::IsRewardedAdReady();
    showIf(rewardAvailableState.get(), ready);
    showIf(rewardUnavailableState.get(), !ready);
}

void AnimalsLevelingButton::onClick() {
    if (ClickBlocked) return;
    if (!isByReward_) {
        // The coins and the new level are saved in one write.
        if (GameSettings::NumCoins() >= curPrice && AnimalsLevelingController::BuyLevelUp(animalType)) {
            updateData();
            wc::Audio::play("AnimalLevelUp", 1);
        }
        // A coin click ends here even when the purchase fails; it doesn't fall through to the ad.
        return;
    }
    if (!APIManager::IsRewardedAdReady()) return;
    wc::Ref<AnimalsLevelingButton> self(this);
    APIManager::ShowRewardedAd(
        [self] {
            if (self) self->levelUp();
        },
        [] { ResetClickBlock(); }, "animal_level_up_" + lowerName(animalType) + "_rew");
    StartClickBlock();
}

void AnimalsLevelingButton::levelUp() {
    AnimalsLevelingController::LevelUpAnimal(animalType);
    // Needed here because the ad path leaves the coins unchanged, so onUpdate would not notice the
    // new level.
    updateData();
    wc::Audio::play("AnimalLevelUp", 1);
}

void AnimalsLevelingButton::StartClickBlock() {
    if (ClickBlocked) return;
    ClickBlocked = true;
    // The block ends after 2 seconds even if no ad callback arrives; the id lets ResetClickBlock
    // find this timer.
    wc::Tweens::delayedCall(2.f, [] { ResetClickBlock(); }).setId(kClickBlockId);
}

void AnimalsLevelingButton::ResetClickBlock() {
    ClickBlocked = false;
    // Kills the pending timer too, so that it can't cut short a block started later.
    wc::Tweens::kill(std::string(kClickBlockId));
}

std::string AnimalsLevelingButton::getAnimalTypeGroupAnimalsString(AnimalType type, int levelOffset) {
    AnimalsLevelingController* c = AnimalsLevelingController::current();
    // A resulting level of 0 has no copies to list and is shown as a zero of the first size, such
    // as "0S".
    if (AnimalsLevelingController::GetAnimalLevel(type) + levelOffset == 0) {
        if (!c || c->extraAnimalsScalesNames.empty()) return "0";
        return "0" + c->extraAnimalsScalesNames.front();
    }
    std::vector<AnimalsLevelingController::GroupAnimalData> data =
        AnimalsLevelingController::GetGroupAnimalsData(type, levelOffset);
    std::string out;
    for (size_t i = 0; i < data.size();) {
        // Counts a run of equal neighbouring names. Level 6 with the default settings gives M, S,
        // S, S, S: the first run ends at 1 and the second at 5, giving "1M 4S".
        size_t j = i;
        while (j < data.size() && data[j].scName == data[i].scName) ++j;
        if (!out.empty()) out += " ";
        out += std::to_string(j - i) + data[i].scName;
        i = j;
    }
    return out;
}

}  // namespace game
