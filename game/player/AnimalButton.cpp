/*
 * Runs the bar of animal buttons: each charges over time, one is selected by a broadcast to all,
 * and using an animal spends part of the charge. A static registry lists the buttons in play,
 * while a second list keeps one default per animal type as fallback and placeholder.
 * `UpdateButtons` brings the bar in line with the settings by going through the defaults, swapping
 * in copies for the active animals, fitting the sizes and restoring the selection. Pointer events
 * enter through a relay set up at creation and end in the same selection broadcast.
 */
#include "game/player/AnimalButton.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventRelay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "game/cycle/GameController.h"
#include "game/economy/Shop.h"
#include "game/player/AnimalButtonsCont.h"
#include "game/player/Player.h"
#include "game/services/VibrationController.h"
#include "game/settings/GameSettings.h"
#include "game/util/GameObjectHelper.h"
#include "game/util/RectTransformExtensions.h"

namespace game {

namespace {
// Tuned divisors at 0 or below would make every charge instant or divide by zero.
constexpr float kMinChargeTime = 0.01f;
}  // namespace

void AnimalButton::resetStatics() {
    registry_.clear();
    defaultBtns_.clear();
    curAnimalTypeAnimalsIDs_.clear();
    lastLevel_.reset();
}

// Returns a fresh list, so callers can register, remove or destroy buttons while looping over it.
// Empty references are left out.
std::vector<AnimalButton*> AnimalButton::allAnimalButtons() {
    std::vector<AnimalButton*> out;
    for (auto& r : registry_)
        if (r) out.push_back(r.get());
    return out;
}

bool AnimalButton::isRegistered(const AnimalButton* b) {
    return std::any_of(registry_.begin(), registry_.end(), [b](const wc::Ref<AnimalButton>& r) { return r.get() == b; });
}

void AnimalButton::registerButton(AnimalButton* b) {
    if (!isRegistered(b)) registry_.emplace_back(b);
}

// Sweeps out empty references along with the given button.
void AnimalButton::unregister(AnimalButton* b) {
    registry_.erase(std::remove_if(registry_.begin(), registry_.end(),
                                   [b](const wc::Ref<AnimalButton>& r) { return r.get() == b || !r; }),
                    registry_.end());
}

AnimalButton* AnimalButton::defaultOf(AnimalType t) {
    for (auto& [type, b] : defaultBtns_)
        if (type == t) return b.get();
    return nullptr;
}

bool AnimalButton::isDefault(const AnimalButton* b) {
    return std::any_of(defaultBtns_.begin(), defaultBtns_.end(), [b](const auto& e) { return e.second.get() == b; });
}

float AnimalButton::safeChargeTime() const { return chargeTime > 0 ? chargeTime : kMinChargeTime; }

int AnimalButton::safeMaxItems() const { return maxItems > 0 ? maxItems : 1; }

// --- creation and frame ---

void AnimalButton::onCreate() {
    registerButton(this);
    initLocScale_ = transform()->localScale();
    // The first button created for a type becomes its default; copies created later leave that
    // entry alone.
    if (!defaultOf(animalType)) defaultBtns_.emplace_back(animalType, wc::Ref<AnimalButton>(this));
    allRectTransforms_.clear();
    for (wc::RectTransform* r : gameObject()->getComponentsInChildren<wc::RectTransform>(true)) allRectTransforms_.emplace_back(r);
    fillIcon.reset(GameObjectHelper::getChildComponentByName<wc::Image>(gameObject(), "Icon"));
    if (fillIcon) {
        fillIcon->setFillAmount(0);
        defaultSprite = fillIcon->sprite();
    }
    selector.reset(GameObjectHelper::getChildByName(gameObject(), "Selector"));
    if (selector) selector->setActive(false);
    buttonComp.reset(gameObject()->getComponentInChildren<wc::Button>(true));
    if (!buttonComp) {
        buttonComp.reset(gameObject()->addComponent<wc::Button>());
        buttonComp->setTransition(wc::SelectableTransition::None);
    }
    // The relay sits on the object of the button component, which may be a child of this one.
    auto* relay = buttonComp->gameObject()->addComponent<wc::PointerEventRelay>();
    wc::Ref<AnimalButton> self(this);
    relay->add(wc::PointerEventKind::Down, [self](const wc::PointerEvent&) {
        if (self) self->onBtnPointerDown();
    });
    relay->add(wc::PointerEventKind::Up, [self](const wc::PointerEvent&) {
        if (self) self->onBtnPointerUp();
    });
    relay->add(wc::PointerEventKind::Enter, [self](const wc::PointerEvent&) {
        if (self) self->wasPointerEnter = true;
    });
    relay->add(wc::PointerEventKind::Exit, [self](const wc::PointerEvent&) {
        if (self) self->wasPointerEnter = false;
    });
    unchargedIndicator.reset(GameObjectHelper::getChildByName(gameObject(), "UnchargedIndicator"));
    if (unchargedIndicator) {
        wc::CanvasGroup* cg = unchargedIndicator->getComponent<wc::CanvasGroup>();
        if (!cg) cg = unchargedIndicator->addComponent<wc::CanvasGroup>();
        unchargedIndicatorCG.reset(cg);
        cg->setAlpha(0);
        unchargedIndicator->setActive(false);
    }
    if (isChargedAtInit) chargeTimeElapsed = chargeTime;
    updateChargeCoef();
    // Set directly, so a button charged from the start shows full at once instead of filling up
    // from 0.
    if (fillIcon) fillIcon->setFillAmount(chargeCoef_);
}

void AnimalButton::onDestroy() {
    unregister(this);
    for (auto it = defaultBtns_.begin(); it != defaultBtns_.end(); ++it)
        if (it->second.get() == this) {
            defaultBtns_.erase(it);
            // The erase has invalidated the iterator, so the loop must end here.
            break;
        }
}

void AnimalButton::onUpdate() {
    const float dt = wc::Time::deltaTime();
    // The time may run past a full charge; `onUse` cuts the surplus off. While blocked it keeps
    // its value.
    if (!chargeBlocked_) chargeTimeElapsed += dt;
    updateChargeCoef();
    if (fillIcon) {
        // The icon closes a share of the gap in each frame: 20% at 0.02 s. From 0.1 s on the share
        // is capped at 1, so a slow frame can't overshoot.
        const float t = std::min(1.f, dt * 10.f);
        fillIcon->setFillAmount(fillIcon->fillAmount() + (chargeCoef_ - fillIcon->fillAmount()) * t);
    }
    justSelected_ = false;
}

// --- charge ---

void AnimalButton::updateChargeCoef() {
    const float full = safeChargeTime();
    chargeCoef_ = chargeTimeElapsed > full ? 1.f : std::max(0.f, chargeTimeElapsed / full);
}

void AnimalButton::forceCharge() {
    chargeTimeElapsed = chargeTime;
    updateChargeCoef();
}

void AnimalButton::onUse() {
    const float full = safeChargeTime();
    // One item costs an equal share of the full charge. With a charge time of 6 and 3 items that
    // is 2: at 9 elapsed the time is cut to 6 and drops to 4, while at 1.5 nothing happens.
    const float per = full * (1.f / float(safeMaxItems()));
    if (chargeTimeElapsed < per) return;
    chargeTimeElapsed = std::min(full, chargeTimeElapsed) - per;
    // Clears the rounding remainder left after the last item.
    if (chargeTimeElapsed <= 0.0001f) chargeTimeElapsed = 0;
    updateChargeCoef();
    stopUnchargedIndicator();
}

void AnimalButton::Use(AnimalType type) {
    // Only the first registered button of the type is asked; if its charge is too low, no other
    // one pays.
    for (AnimalButton* b : allAnimalButtons())
        if (b->animalType == type) {
            b->onUse();
            return;
        }
}

void AnimalButton::setButtonSprite(const wc::AssetRef<wc::Texture>& sprite) {
    if (!fillIcon) return;
    // A sprite without a path brings back the picture saved at creation.
    fillIcon->setSprite(sprite.path().empty() ? defaultSprite : sprite);
}

// --- selection ---

void AnimalButton::setSelected(bool on) {
    const bool wasSelected = selected_;
    selected_ = on;
    if (selector) selector->setActive(on);
    // Only a change from unselected to selected reaches the player and vibrates; tapping the
    // selected button again does neither.
    if (!on || wasSelected) return;
    Player::OnAnimalSelected(animalType);
    justSelected_ = true;
    justSelectedFrame_ = wc::Time::frameCount();
    VibrationController::OnAnimalBtnSelected();
}

// The button's own update clears the flag; the frame limit ends it as well for a button whose
// update doesn't run. Selected in frame 100, it counts as just selected up to frame 101 at the
// latest.
bool AnimalButton::justSelected() const { return justSelected_ && wc::Time::frameCount() <= justSelectedFrame_ + 1; }

void AnimalButton::onAnimalBtnSelected(AnimalButton* button) { setSelected(button == this); }

// Each registered button compares itself with the chosen one, so selecting one deselects the
// others, and null deselects them all.
void AnimalButton::OnAnimalBtnSelected(AnimalButton* button) {
    for (AnimalButton* b : allAnimalButtons()) b->onAnimalBtnSelected(button);
}

AnimalType AnimalButton::GetCurAnimalType() {
    // A press on the bar belongs to the buttons, so it yields no animal. The check below likewise
    // skips a button that was selected a moment ago, even if it is charged.
    if (IsMouseOver()) return AnimalType::None;
    for (AnimalButton* b : allAnimalButtons())
        if (b->selected() && b->canUse() && !b->justSelected()) return b->animalType;
    return AnimalType::None;
}

bool AnimalButton::hitsPointer() const { return RectTransformExtensions::anyHitsMouse(allRectTransforms_); }

bool AnimalButton::IsMouseOver() {
    for (AnimalButton* b : allAnimalButtons())
        if (b->hitsPointer()) return true;
    return false;
}

// --- pointer ---

void AnimalButton::onBtnPointerDown() { onBtnClick(); }

void AnimalButton::onBtnClick() {
    // Nothing while the shop rolls a random unlock; in the open shop the tap also turns it to
    // this animal's store.
    if (Shop::IsActive() && Shop::current()->isRandomUnlockItemAnim) return;
    OnAnimalBtnSelected(this);
    if (Shop::IsActive()) Shop::OnAnimalBtnClick(this);
}

void AnimalButton::onBtnPointerUp() {
    // Let go away from the button: the selected animal is called at the finger.
    if (wasPointerEnter) return;
    if (Player* p = Player::current()) p->onAnimalButtonSwipe();
}

// --- the not-charged flash ---

void AnimalButton::TryIndicateUnchargedBtn() {
    if (IsMouseOver()) return;
    // Mirrors the test in `GetCurAnimalType`, but looks for a selected button that can't be used
    // yet.
    for (AnimalButton* b : allAnimalButtons())
        if (b->selected() && !b->canUse() && !b->justSelected()) {
            b->indicateUncharged();
            return;
        }
}

void AnimalButton::indicateUncharged() {
    if (isIndicatingUncharged || !unchargedIndicatorCG) return;
    isIndicatingUncharged = true;
    unchargedIndicatorCG->setAlpha(0);
    unchargedIndicator->setActive(true);
    wc::Ref<AnimalButton> self(this);
    // Four yoyo loops of 0.3 s fade in, out, in and out, so the two flashes take 1.2 s and end
    // invisible.
    flash_ = wc::UITweens::fade(unchargedIndicatorCG.get(), 1, 0.3f)
                 .setLoops(4, wc::LoopType::Yoyo)
                 .onComplete([self] {
                     if (self) self->onIndicateUnchargedEnd();
                 });
}

void AnimalButton::onIndicateUnchargedEnd() {
    isIndicatingUncharged = false;
    if (unchargedIndicator) unchargedIndicator->setActive(false);
}

void AnimalButton::stopUnchargedIndicator() {
    if (!isIndicatingUncharged || !unchargedIndicatorCG) return;
    // If the tween is no longer active, the end step is called by hand; otherwise the flag would
    // stay set and block later flashes.
    if (flash_.isActive()) flash_.complete(true);
    else onIndicateUnchargedEnd();
}

// --- the bar ---

void AnimalButton::onAnimalRescue(bool force) {
    // A button already in view is left as it is, unless the caller forces the animation.
    if (gameObject()->activeInHierarchy() && !force) return;
    gameObject()->setActive(true);
    wc::TransformTweens::punchScale(transform(), wc::Vec3(0.2f), 1.5f, 8, 1);
}

void AnimalButton::AddAnimalButton(AnimalButton* button) {
    if (!button) return;
    if (AnimalButtonsCont* bar = AnimalButtonsCont::current()) {
        button->gameObject()->setParent(bar->gameObject(), true);
        button->gameObject()->setSiblingIndex(bar->gameObject()->childCount() - 1);
    }
    registerButton(button);
    bool replaced = false;
    // The new button takes over as the default of its type, so later rebuilds use it as their
    // placeholder.
    for (auto& [type, b] : defaultBtns_)
        if (type == button->animalType) {
            b.reset(button);
            replaced = true;
        }
    if (!replaced) defaultBtns_.emplace_back(button->animalType, wc::Ref<AnimalButton>(button));
    UpdateButtons(false);
}

void AnimalButton::OnAnimalRescue(AnimalType type) {
    // The rebuild comes first because it may replace the type's button. The loop then acts only on
    // buttons of the type that are still not in view.
    UpdateButtons(true);
    for (AnimalButton* b : allAnimalButtons())
        if (b->animalType == type) b->onAnimalRescue(false);
}

void AnimalButton::RemoveFromBar(AnimalButton* button) {
    if (!button) return;
    // Unregistered before the rest, so it is no longer listed whenever its object really goes. A
    // default is hidden and kept, since rebuilds need its parent and position.
    unregister(button);
    if (isDefault(button)) button->gameObject()->setActive(false);
    else wc::Engine::destroy(button->gameObject());
}

void AnimalButton::rebuildType(AnimalType type, AnimalButton* def, bool useActivateAnim) {
    // Copied before the entry is overwritten below, so the old and new animal can be compared.
    std::string previousId = curAnimalTypeAnimalsIDs_[type];
    AnimalDescription* desc = GameSettings::GetActiveAnimalDescByType(type);
    curAnimalTypeAnimalsIDs_[type] = desc ? desc->animalID : "";
    const bool show = GameSettings::IsAnimalTypeActive(type);
    wc::Template* tpl = desc ? desc->buttonPrefab.get() : nullptr;
    if (tpl) {
        // The same animal keeps its present button, charge included, and its visibility isn't
        // touched either. During the first frames, up to an elapsed count of 9, the button is
        // rebuilt regardless.
        if (desc->animalID == previousId && GameController::NumElapsedFrames() > 9) return;
        std::vector<AnimalButton*> all = allAnimalButtons();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->animalType == type) RemoveFromBar(*it);
        // The hidden default still exists here and lends the copy its parent, position and place
        // among the siblings.
        wc::GameObject* copy = wc::instantiate(*tpl, def->transform()->parent());
        if (!copy) return;
        copy->transform()->setLocalPosition(def->transform()->localPosition());
        copy->setSiblingIndex(def->gameObject()->siblingIndex());
        copy->setActive(show);
        AnimalButton* button = copy->getComponent<AnimalButton>();
        if (!button || !show) return;
        if (def->selectedOnInit) OnAnimalBtnSelected(button);
        if (useActivateAnim) button->onAnimalRescue(true);
        return;
    }
    // Other buttons of the type are skin copies; the run-long default is only ever hidden.
    for (AnimalButton* b : allAnimalButtons())
        if (b->animalType == type && b != def) RemoveFromBar(b);
    // Read before the visibility changes, so the animation plays only when the default goes from
    // hidden to shown.
    const bool wasHidden = !def->gameObject()->activeSelf();
    def->gameObject()->setActive(show);
    if (useActivateAnim && wasHidden && show) def->onAnimalRescue(true);
    if (def->selectedOnInit && show) OnAnimalBtnSelected(def);
    // An earlier rebuild with a copy may have taken the default off the registry; now that it
    // serves again it must be listed.
    registerButton(def);
}

// Tall narrow screens with more than three buttons shrink them and narrow the bar.
void AnimalButton::applyScreenFit() {
    int shown = 0;
    for (AnimalButton* b : allAnimalButtons()) shown += b->gameObject()->activeInHierarchy();
    const float r = float(wc::Application::screenHeight()) / float(std::max(1, wc::Application::screenWidth()));
    float c = 1, p = 1;
    if (shown > 3 && r >= 2) {
        // For four buttons at a ratio of 2.5, the scale is 0.93 - 0.1 = 0.83 and the padding
        // factor 0.664 - 0.35 = 0.314. The scale can't fall below 0.53, nor the padding factor
        // below 0.05.
        c = 0.93f - std::min(0.4f, (r - 2) * 0.2f);
        p = std::max(0.05f, 0.8f * c - std::min(0.5f, (r - 2) * 0.7f));
    }
    // Scaled from the size saved at creation, so repeated calls don't add up and a factor of 1
    // restores it.
    for (AnimalButton* b : allAnimalButtons())
        if (b->gameObject()->activeInHierarchy()) b->transform()->setLocalScale(b->initLocScale_ * c);
    AnimalButtonsCont::SetLayoutPaddingMul(p);
}

void AnimalButton::UpdateButtons(bool useActivateAnim) {
    if (registry_.empty() && defaultBtns_.empty()) return;
    // A new level: charges blocked by the last one's final stage run again.
    if (GameController* gc = GameController::current(); gc && lastLevel_.get() != gc) {
        lastLevel_.reset(gc);
        for (AnimalButton* b : allAnimalButtons()) b->unblockCharge();
        // A hidden default may be missing from the registry, so the defaults are unblocked
        // separately.
        for (auto& [type, b] : defaultBtns_)
            if (b) b->unblockCharge();
    }
    AnimalType selectedType = AnimalType::None;
    // Copied first, because creating or destroying buttons during the rebuild can change the list
    // of defaults. The special type takes no part in rebuilding.
    std::vector<std::pair<AnimalType, AnimalButton*>> defaults;
    for (auto& [type, b] : defaultBtns_)
        if (b && type != AnimalType::Special) defaults.emplace_back(type, b.get());
    for (auto& [type, def] : defaults) {
        // The selection is noted before the rebuild, which may remove the selected button.
        for (AnimalButton* b : allAnimalButtons())
            if (b->animalType == type) {
                if (b->selected()) selectedType = type;
                break;
            }
        rebuildType(type, def, useActivateAnim);
    }
    applyScreenFit();
    if (selectedType == AnimalType::None) return;
    // A replaced button loses its selection with it, so the first button now registered for that
    // type takes it over; one already selected isn't notified again.
    for (AnimalButton* b : allAnimalButtons())
        if (b->animalType == selectedType) {
            if (!b->selected()) OnAnimalBtnSelected(b);
            break;
        }
}

}  // namespace game
