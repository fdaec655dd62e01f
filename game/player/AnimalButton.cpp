#include "game/player/AnimalButton.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/cycle/GameController.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"

namespace game {

void AnimalButton::resetStatics() {
    registry_.clear();
    defaultBtns_.clear();
    curAnimalTypeAnimalsIDs_.clear();
}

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

void AnimalButton::onCreate() {
    registerButton(this);
    initLocScale_ = transform()->localScale();
    if (!defaultOf(animalType)) defaultBtns_.emplace_back(animalType, wc::Ref<AnimalButton>(this));
    selector_.reset(GameObjectHelper::getChildByName(gameObject(), "Selector"));
    if (selector_) selector_->setActive(false);
    if (isChargedAtInit) chargeTimeElapsed = chargeTime;
    updateChargeCoef();
}

void AnimalButton::onDestroy() {
    unregister(this);
    for (auto it = defaultBtns_.begin(); it != defaultBtns_.end(); ++it)
        if (it->second.get() == this) {
            defaultBtns_.erase(it);
            break;
        }
}

void AnimalButton::onUpdate() {
    if (!chargeBlocked_) chargeTimeElapsed += wc::Time::deltaTime();
    updateChargeCoef();
    justSelected_ = false;
}

void AnimalButton::updateChargeCoef() {
    chargeCoef_ = chargeTimeElapsed > chargeTime ? 1.f : (chargeTime > 0 ? chargeTimeElapsed / chargeTime : 1.f);
}

void AnimalButton::forceCharge() {
    chargeTimeElapsed = chargeTime;
    updateChargeCoef();
}

void AnimalButton::setSelected(bool on) {
    const bool wasSelected = selected_;
    selected_ = on;
    if (selector_) selector_->setActive(on);
    if (on && !wasSelected) justSelected_ = true;
}

void AnimalButton::onAnimalBtnSelected(AnimalButton* button) { setSelected(button == this); }

void AnimalButton::OnAnimalBtnSelected(AnimalButton* button) {
    for (AnimalButton* b : allAnimalButtons()) b->onAnimalBtnSelected(button);
}

void AnimalButton::onAnimalRescue(bool force) {
    if (gameObject()->activeInHierarchy() && !force) return;
    gameObject()->setActive(true);
    wc::TransformTweens::punchScale(transform(), wc::Vec3(0.2f), 1.5f, 8, 1);
}

void AnimalButton::AddAnimalButton(AnimalButton* button) {
    if (!button) return;
    registerButton(button);
    bool replaced = false;
    for (auto& [type, b] : defaultBtns_)
        if (type == button->animalType) {
            b.reset(button);
            replaced = true;
        }
    if (!replaced) defaultBtns_.emplace_back(button->animalType, wc::Ref<AnimalButton>(button));
    UpdateButtons(false);
}

void AnimalButton::OnAnimalRescue(AnimalType type) {
    UpdateButtons(true);
    for (AnimalButton* b : allAnimalButtons())
        if (b->animalType == type) b->onAnimalRescue(false);
}

void AnimalButton::rebuildType(AnimalType type, AnimalButton* def, bool useActivateAnim) {
    std::string previousId = curAnimalTypeAnimalsIDs_[type];
    AnimalDescription* desc = GameSettings::GetActiveAnimalDescByType(type);
    curAnimalTypeAnimalsIDs_[type] = desc ? desc->animalID : "";
    const bool show = GameSettings::IsAnimalTypeActive(type);
    wc::Template* tpl = desc ? desc->buttonPrefab.get() : nullptr;
    if (tpl) {
        if (desc->animalID == previousId && GameController::NumElapsedFrames() > 9) return;
        std::vector<AnimalButton*> all = allAnimalButtons();
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)->animalType != type) continue;
            unregister(*it);
            if (*it == def) def->gameObject()->setActive(false);
            else wc::Engine::destroy((*it)->gameObject());
        }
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
    for (AnimalButton* b : allAnimalButtons())
        if (b->animalType == type && b != def) wc::Engine::destroy(b->gameObject());
    const bool wasHidden = !def->gameObject()->activeSelf();
    def->gameObject()->setActive(show);
    if (useActivateAnim && wasHidden && show) def->onAnimalRescue(true);
    if (def->selectedOnInit && show) OnAnimalBtnSelected(def);
    registerButton(def);
}

// Tall narrow screens with more than three buttons shrink them.
void AnimalButton::applyScreenFit() {
    int shown = 0;
    for (AnimalButton* b : allAnimalButtons()) shown += b->gameObject()->activeInHierarchy();
    const float r = float(wc::Application::screenHeight()) / float(std::max(1, wc::Application::screenWidth()));
    const float c = (shown > 3 && r >= 2) ? 0.93f - std::min(0.4f, (r - 2) * 0.2f) : 1.f;
    for (AnimalButton* b : allAnimalButtons())
        if (b->gameObject()->activeInHierarchy()) b->transform()->setLocalScale(b->initLocScale_ * c);
}

void AnimalButton::UpdateButtons(bool useActivateAnim) {
    if (registry_.empty() && defaultBtns_.empty()) return;
    AnimalType selectedType = AnimalType::None;
    std::vector<std::pair<AnimalType, AnimalButton*>> defaults;
    for (auto& [type, b] : defaultBtns_)
        if (b && type != AnimalType::Special) defaults.emplace_back(type, b.get());
    for (auto& [type, def] : defaults) {
        for (AnimalButton* b : allAnimalButtons())
            if (b->animalType == type) {
                if (b->selected()) selectedType = type;
                break;
            }
        rebuildType(type, def, useActivateAnim);
    }
    applyScreenFit();
    if (selectedType == AnimalType::None) return;
    for (AnimalButton* b : allAnimalButtons())
        if (b->animalType == selectedType) {
            if (!b->selected()) OnAnimalBtnSelected(b);
            break;
        }
}

}  // namespace game
