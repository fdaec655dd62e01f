#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "game/settings/AnimalType.h"

namespace wc {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace wc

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
    // The direct children "Icon" (its fill shows the charge), "Selector" and
    // "UnchargedIndicator"; each may be missing.
    wc::Ref<wc::Image> fillIcon;
    wc::AssetRef<wc::Texture> defaultSprite;
    wc::Ref<wc::GameObject> selector;
    wc::Ref<wc::Button> buttonComp;
    wc::Ref<wc::GameObject> unchargedIndicator;
    wc::Ref<wc::CanvasGroup> unchargedIndicatorCG;
    bool isIndicatingUncharged = false;
    bool wasPointerEnter = false;

    // Registered buttons in bar order (live ones only).
    static std::vector<AnimalButton*> allAnimalButtons();
    // Rebuilds the bar from the roster's active skins.
    static void UpdateButtons(bool useActivateAnim);
    static void OnAnimalBtnSelected(AnimalButton* button);
    static void AddAnimalButton(AnimalButton* button);
    static void OnAnimalRescue(AnimalType type);
    // The type a tap may call now; None while the pointer is over a button or nothing may.
    static AnimalType GetCurAnimalType();
    static void TryIndicateUnchargedBtn();
    // Spends one charge of the first registered button of the type.
    static void Use(AnimalType type);
    static bool IsMouseOver();
    // Takes a button off the bar for this level: a run-long default is hidden, a skin's
    // copy destroyed. Levels use this instead of destroying buttons.
    static void RemoveFromBar(AnimalButton* button);
    static void resetStatics();

    bool selected() const { return selected_; }
    void setSelected(bool on);
    // Cleared by the button's next per-frame step, or by the frame after next for a button
    // that is hidden meanwhile and so never steps.
    bool justSelected() const;
    float chargeCoef() const { return chargeCoef_; }
    bool canUse() const { return chargeCoef_ >= 1.f / float(safeMaxItems()); }
    bool chargeBlocked() const { return chargeBlocked_; }
    void forceCharge();
    void blockCharge() { chargeBlocked_ = true; }
    void unblockCharge() { chargeBlocked_ = false; }
    void addChargeTime(float seconds) { chargeTimeElapsed += seconds; }
    // Puts the sprite (none: the one it had at creation) on the fill image.
    void setButtonSprite(const wc::AssetRef<wc::Texture>& sprite);
    // Shows a hidden (or, with `force`, any) button with a pop.
    virtual void onAnimalRescue(bool force);
    virtual void onAnimalBtnSelected(AnimalButton* button);
    virtual void onUse();
    void stopUnchargedIndicator();
    void indicateUncharged();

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
    static bool isDefault(const AnimalButton* b);
    static void rebuildType(AnimalType type, AnimalButton* def, bool useActivateAnim);
    static void applyScreenFit();
    float safeChargeTime() const;
    int safeMaxItems() const;
    bool hitsPointer() const;
    void onIndicateUnchargedEnd();
    void onBtnClick();
    void onBtnPointerDown();
    void onBtnPointerUp();

    bool selected_ = false;
    bool justSelected_ = false;
    int justSelectedFrame_ = 0;
    bool chargeBlocked_ = false;
    float chargeCoef_ = 0;
    wc::Vec3 initLocScale_{1, 1, 1};
    std::vector<wc::Ref<wc::RectTransform>> allRectTransforms_;
    wc::Tween flash_;

    static inline std::vector<wc::Ref<AnimalButton>> registry_;
    static inline std::vector<std::pair<AnimalType, wc::Ref<AnimalButton>>> defaultBtns_;
    static inline std::map<AnimalType, std::string> curAnimalTypeAnimalsIDs_;
    // The level controller of the last rebuild: a new one is a new level.
    static inline wc::Ref<wc::Object> lastLevel_;
};

}  // namespace game
