// Bee mode and the power-up bonus: both are counted in loads of the main scene, so a
// restart uses up a level as an advance does.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cycle/BeeStingsCopier.h"
#include "game/cycle/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/player/AnimalButton.h"
#include "game/player/BeesGun.h"
#include "game/player/BeesGunAnimalButton.h"
#include "game/player/Player.h"
#include "game/screens/ActivePowerUpUI.h"
#include "game/screens/BeesModeUI.h"
#include "game/screens/ForcedBeesModePopup.h"
#include "game/screens/PowerUpBonusVFX.h"
#include "game/screens/StartScreen.h"

namespace game {
namespace {

bool isForcedBeesLevel() { return GameSettings::IsForcedBeesLevel(GameSettings::CurOriginalLevelIdx()); }

}  // namespace

// --- bee mode ---

void GameController::countBeeModeLevel() {
    if (LeftNumBeeModeLevels > 0) --LeftNumBeeModeLevels;
    IsBeeMode = LeftNumBeeModeLevels > 0 || isForcedBeesLevel();
}

void GameController::activateBeeMode() {
    const GameSettings* s = GameSettings::config();
    if (!s) {
        wc::Log::error("bee mode: no settings object; bee mode is not granted");
        return;
    }
    LeftNumBeeModeLevels = s->beesModeNumLevels;
    if (!IsBeeMode) {
        IsBeeMode = true;
        initBeeMode();
    }
    IsBeeMode = true;
}

void GameController::initBeeMode() {
    if (beeModeInited_) return;
    beeModeInited_ = true;
    if (BeesGun* gun = BeesGun::current()) gun->gameObject()->setActive(true);
    const GameSettings* s = GameSettings::config();
    beeModeStingsDone_ = !s || s->beesStingsCloneBasePrefab.empty() || BeeStingsCopier::copyToZoneCharacters();
    initBeeModeInterface();
}

void GameController::OnInterfaceReady() {
    GameController* c = current_.get();
    if (!c) return;
    // The run's first level was set up before the interface existed: its bar is rebuilt now,
    // so it shows only the animals the roster has active, then bee mode's interface part.
    AnimalButton::UpdateButtons(false);
    if (IsBeeMode && c->beeModeInited_) c->initBeeModeInterface();
}

void GameController::initBeeModeInterface() {
    BeesGunAnimalButton::ShowHide(true);
    if (BeesGunAnimalButton* b = BeesGunAnimalButton::current()) AnimalButton::AddAnimalButton(b);
    StartScreen::OnBeesModeActivate();
    BeesModeUI::Activate();
    if (!beeModeStingsDone_) return;
    for (AnimalButton* b : AnimalButton::allAnimalButtons())
        if (b->animalType == AnimalType::Special) {
            AnimalButton::OnAnimalBtnSelected(b);
            break;
        }
    if (isForcedBeesLevel() && !IsRestartedLevel && !ForcedBeesModePopup::IsActive())
        ForcedBeesModePopup::Activate(true, nullptr);
}

// --- power-up bonus ---

void GameController::StartPowerUpBonus() {
    GameController* c = current_.get();
    const GameSettings* s = GameSettings::config();
    if (!c || !s) {
        wc::Log::error("power-up bonus: no level controller or settings object; the bonus is not granted");
        return;
    }
    numPowerUpLevelsLeft = s->powerUpBonusNumLevels;
    c->activatePowerUp();
}

void GameController::activatePowerUp() {
    powerUpActivateChecked_ = true;
    isPowerUpActive = true;
    --numPowerUpLevelsLeft;
    Player::OnPowerUpActivate();
    StartScreen::OnPowerUpBonusActivate();
    ActivePowerUpUI::Activate();
    PowerUpBonusVFX::Activate();
}

}  // namespace game
