#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/screens/PopupWindow.h"

namespace wc {
class Button;
class Text;
}  // namespace wc

namespace game {

class ButtonStated;
class CoinFlight;
class ItemProgress;
class MultiplierProgressBar;

// The screen after a won level. It pays the pending diamonds, which outlive runs in the
// preference store until paid, plain or multiplied for a rewarded advertisement, with
// coin pictures flying to the HUD; it shows the progress toward the next skin and offers
// it once complete. Every way out of it reloads the main scene for the next level.
class LevelCompleteScreen2 : public PopupWindow<LevelCompleteScreen2> {
public:
    static constexpr float kFadeTime = 0.2f;

    // --- the pending diamonds ---
    static int collectedDiamonds();
    static void setCollectedDiamonds(int num);
    // Adds to the pending diamonds and saves at once.
    static void addColectedDiamonds(int num);
    // Moves `num` of the pending diamonds into the coin total in one write.
    static void payCollected(int num);
    static void resetStatics() { collectedDiamonds_ = -1; }

    // Factors of the multiplier button, comma separated ("5,4,2,1"); empty: no button.
    std::string moneyMultipliers;
    float moneyMultipliersChangeDelay = 2;
    float nextBtnShowDelay = 0;

    // The factors as parsed: numbers in the invariant format, finite and not negative.
    static std::vector<float> parseMultipliers(const std::string& text);
    const std::vector<float>& moneyMultipliersList() const { return moneyMultipliersList_; }
    float curMoneyMultiplier() const { return curMoneyMultiplier_; }
    bool isCompleteItem() const { return isCompleteItem_; }
    const std::string& curItem() const { return curItem_; }
    bool nextBtnBlocked() const { return nextBtnBlocked_; }
    MultiplierProgressBar* multiplierMoneyBar() const { return multiplierMoneyBar_.get(); }

    void onNextBtnClick();
    void onMoneyMultiplierBtnClick();
    void onUseBtnClick();
    void onUseBtnFreeClick();
    void onMultiplierBarComplete(int money);

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;
    void onOpened();

private:
    bool useMoneyMultiplierBtn() const;
    bool barDue() const;
    bool multiplierBtnDue() const;
    void initProgressItem(float wasPerc, float curPerc);
    void onProgressAnimEnd();
    void startMultiplierOffer();
    void setNextMoneyMultiplierBtn(float addonDelay);
    void multiplyMoney();
    void useItem(bool isByRewardAd);
    void flyPending(int value, const wc::Vec3* from);
    void leave();
    void turnOffAllClicksBtns();
    void showRewardedAd(const std::string& placement);
    void onRewardedAdReward();
    void onRewardedAdFail();
    void setDiamondsText(int value);
    wc::GameObject* useBtnObj() const;

    static inline int collectedDiamonds_ = -1;  // -1: not read yet

    std::vector<float> moneyMultipliersList_;
    wc::Ref<ItemProgress> itemProgress_;
    wc::Ref<wc::GameObject> useBtn_, useBtnFree_, loseItBtn_, nextBtn_, diamondsObj_, onCompleteObject_;
    wc::Ref<ButtonStated> useBtnStated_, moneyMultiplierStatedBtn_;
    wc::Ref<wc::Text> diamondsTF_;
    wc::Ref<wc::GameObject> moneyMultiplierBtn_, flyMoneyCont_, lastRewardClickBtn_;
    std::vector<wc::Ref<wc::GameObject>> useItemEffects_;
    std::vector<wc::Vec3> initFlyObjectScales_;
    wc::Ref<MultiplierProgressBar> multiplierMoneyBar_;
    std::vector<wc::Ref<wc::Button>> allBtns_;
    std::shared_ptr<CoinFlight> flight_;
    wc::Tween factorTimer_;

    int initPerc_ = 0, currentPerc_ = 0;
    float wasPerc_ = 0, curPerc_ = 0;
    bool isCompleteItem_ = false;
    int curMoneyMultiplierBtnMultIdx_ = -1;
    float curMoneyMultiplier_ = 1;
    int curMoneyMultiplierChangeSign_ = 1;
    bool curItemUnlocked_ = false;
    bool nextBtnBlocked_ = false;
    std::string curItem_;
    bool useClicked_ = false;  // the use button's offer is being taken
    bool itemUsed_ = false;
    bool leaving_ = false;
};

}  // namespace game
