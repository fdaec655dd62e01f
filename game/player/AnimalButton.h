#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/settings/AnimalType.h"

namespace game {

// An in-play animal button with its charge. The registry and the default button of each
// type are static: the bar lives in the persistent interface for the whole run.
class AnimalButton : public wc::Component {
public:
    bool selectedOnInit = false;
    AnimalType animalType = AnimalType::None;
    float chargeTime = 4;
    int maxItems = 1;
    bool isChargedAtInit = true;

    float chargeTimeElapsed = 0;

    // Registered buttons in bar order (live ones only).
    static std::vector<AnimalButton*> allAnimalButtons();
    // Rebuilds the bar from the roster's active skins.
    static void UpdateButtons(bool useActivateAnim);
    static void OnAnimalBtnSelected(AnimalButton* button);
    static void AddAnimalButton(AnimalButton* button);
    static void OnAnimalRescue(AnimalType type);
    static void resetStatics();

    bool selected() const { return selected_; }
    void setSelected(bool on);
    float chargeCoef() const { return chargeCoef_; }
    bool canUse() const { return chargeCoef_ >= 1.f / float(maxItems); }
    void forceCharge();
    void blockCharge() { chargeBlocked_ = true; }
    void unblockCharge() { chargeBlocked_ = false; }
    void addChargeTime(float seconds) { chargeTimeElapsed += seconds; }
    // Shows a hidden (or, with `force`, any) button with a pop.
    virtual void onAnimalRescue(bool force);
    virtual void onAnimalBtnSelected(AnimalButton* button);

    void onCreate() override;
    void onUpdate() override;
    void onDestroy() override;

protected:
    void updateChargeCoef();
    static void unregister(AnimalButton* button);
    static void registerButton(AnimalButton* button);
    static bool isRegistered(const AnimalButton* button);

private:
    static AnimalButton* defaultOf(AnimalType t);
    static void rebuildType(AnimalType type, AnimalButton* def, bool useActivateAnim);
    static void applyScreenFit();

    bool selected_ = false;
    bool justSelected_ = false;
    bool chargeBlocked_ = false;
    float chargeCoef_ = 0;
    wc::Vec3 initLocScale_{1, 1, 1};
    wc::Ref<wc::GameObject> selector_;

    static inline std::vector<wc::Ref<AnimalButton>> registry_;
    static inline std::vector<std::pair<AnimalType, wc::Ref<AnimalButton>>> defaultBtns_;
    static inline std::map<AnimalType, std::string> curAnimalTypeAnimalsIDs_;
};

}  // namespace game
