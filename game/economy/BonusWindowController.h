#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/tween/Tween.h"

namespace wc {
class CanvasGroup;
class ParticleSystem;
}  // namespace wc

namespace game {

class BonusWindowPrize;
class ButtonStated;
class CoinFlight;
class SlotController;

// The bonus key window a win opens when more than two keys are held: each opening spends
// a key on a chest slot that pays coins; the extra keys come for an advertisement; once
// in an install the sixth opening shows the top prize. It belongs to the level's scene,
// opens at most once per load, and every way out hands the level cycle back to the
// level-complete screen.
class BonusWindowController : public wc::Component {
public:
    static constexpr const char* kPlacement = "get_extra_keys";
    static constexpr const char* kFirstPrizeKey = "BonusWindowGotFirstPrize";

    bool activateManual = true;
    int numSlotsToOpen = 3;
    std::vector<int> diamandsValues{10, 15, 25};
    int diamandsTopPrizeNumDiamonds = 300;
    float closeBtnShowDelay = 3;

    static BonusWindowController* current() { return current_.get(); }
    bool isActive() const { return isActive_; }
    bool closed() const { return closed_; }
    int leftSlotsToOpen() const { return leftSlotsToOpen_; }
    int numUsedKeys() const { return numUsedKeys_; }
    // The shop item of this window's top prize; "" for the money prize.
    const std::string& topPrizeItem() const { return topPrizeItem_; }
    bool isCloseBtnActive() const { return isCloseBtnActive_; }
    int numActiveMoneyPickAnims() const { return numActiveMoneyPickAnims_; }
    const std::vector<wc::Ref<SlotController>>& slots() const { return slots_; }
    BonusWindowPrize* prize() const { return prize_.get(); }
    wc::GameObject* closeBtn() const { return closeBtn_.get(); }
    wc::GameObject* rewardedAdKeysBtn() const { return rewardedAdKeysBtn_.get(); }

    void activate(bool animate);
    void close(bool animate);
    void closeClick();
    void onSlotClick(SlotController* slot);
    void onRewardKeysBtnClick();
    void onRewardAdReward();
    void onFailRewardAdd();
    static void SetUnlockEffectAt(const wc::Vec3& position, float delay);
    // Coins flying from `flyStartPos` (else the template's place) to the HUD.
    void pickMoney(int moneyValue, std::function<void()> endCallback, const wc::Vec3* flyStartPos = nullptr);
    static void resetStatics() { current_.reset(); }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void findParts();
    void buttonRules();
    void setCloseBtnActive(bool on);
    void showTopPrize();
    void onCloseAnimEnd();

    bool isActive_ = false;
    bool closed_ = false;
    bool started_ = false;
    int leftSlotsToOpen_ = 3;
    int numUsedKeys_ = 0;
    bool waitReward_ = false;
    bool isCloseBtnActive_ = false;
    int numActiveMoneyPickAnims_ = 0;
    std::string topPrizeItem_;
    std::vector<wc::Ref<SlotController>> slots_;
    wc::Ref<wc::GameObject> closeBtn_, rewardedAdKeysBtn_, topPrizeCont_, flyMoneyContBase_;
    wc::Ref<ButtonStated> rewardedAdKeysStatedBtn_;
    wc::Ref<BonusWindowPrize> prize_;
    wc::Ref<wc::CanvasGroup> canvasGroup_;
    wc::Ref<wc::ParticleSystem> unlockEffect_;
    wc::Tween closeBtnTimer_;
    std::vector<std::shared_ptr<CoinFlight>> flights_;

    static inline wc::Ref<BonusWindowController> current_;
};

}  // namespace game
