/*
 * Ties text names to the screens' component classes and to some of their public members, and hooks
 * the statics of two classes to the run reset. One call to registerScreensTypes does all of it;
 * each add names a type, and the field calls chained to it belong to that type alone. The names
 * are plain strings beside the C++ identifiers, so renaming a class or member leaves its
 * registered name as it was.
 */
#include "game/screens/ScreensTypes.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/screens/ActivePowerUpUI.h"
#include "game/screens/AnimalLevelsProgressBar.h"
#include "game/screens/BeesModeUI.h"
#include "game/screens/FailScreen.h"
#include "game/screens/ForcedBeesModePopup.h"
#include "game/screens/ItemProgress.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/LevelMarker.h"
#include "game/screens/LevelsInfoProgress.h"
#include "game/screens/MultiplierProgressBar.h"
#include "game/screens/WinFSItem.h"
#include "game/screens/LevelProgressPoint.h"
#include "game/screens/PowerUpBonusVFX.h"
#include "game/screens/RateUsWindow.h"
#include "game/screens/ReviveScreen.h"
#include "game/screens/SettingsPopup.h"
#include "game/screens/StartScreen.h"
#include "game/screens/WinScreen.h"

namespace game {

void registerScreensTypes() {
    using wc::TypeRegistry;
    TypeRegistry::add<StartScreen>("StartScreen");
    TypeRegistry::add<FailScreen>("FailScreen");
    TypeRegistry::add<WinScreen>("WinScreen");
    TypeRegistry::add<ForcedBeesModePopup>("ForcedBeesModePopup");
    // SettingsPopup::init looks these controls up by child name and assigns each of them, so a
    // reference set before the first opening lasts only if there is no "Android_CONT".
    TypeRegistry::add<SettingsPopup>("SettingsPopup")
        .field("privacyAndPolicyBtn", &SettingsPopup::privacyAndPolicyBtn)
        .field("consestSettingBtn", &SettingsPopup::consestSettingBtn)
        .field("closeBtn", &SettingsPopup::closeBtn)
        .field("vibrateBtn", &SettingsPopup::vibrateBtn)
        .field("soundBtn", &SettingsPopup::soundBtn)
        .field("ambienceBtn", &SettingsPopup::ambienceBtn)
        .field("soundsToggleBtn", &SettingsPopup::soundsToggleBtn)
        .field("ambienceToggleBtn", &SettingsPopup::ambienceToggleBtn)
        .field("hapticToggleBtn", &SettingsPopup::hapticToggleBtn);
    TypeRegistry::add<LevelCompleteScreen2>("LevelCompleteScreen2")
        .field("moneyMultipliers", &LevelCompleteScreen2::moneyMultipliers)
        .field("moneyMultipliersChangeDelay", &LevelCompleteScreen2::moneyMultipliersChangeDelay)
        .field("nextBtnShowDelay", &LevelCompleteScreen2::nextBtnShowDelay);
    // nextBtnShowDelay is registered here and for LevelCompleteScreen2; the two are separate
    // members and can differ.
    TypeRegistry::add<MultiplierProgressBar>("MultiplierProgressBar")
        .field("angles", &MultiplierProgressBar::angles)
        .field("multipliers", &MultiplierProgressBar::multipliers)
        .field("speedMultiplier", &MultiplierProgressBar::speedMultiplier)
        .field("nextBtnShowDelay", &MultiplierProgressBar::nextBtnShowDelay)
        .field("startLevel", &MultiplierProgressBar::startLevel);
    TypeRegistry::add<ItemProgress>("ItemProgress");
    TypeRegistry::add<WinFSItem>("WinFSItem");
    TypeRegistry::add<LevelsInfoProgress>("LevelsInfoProgress")
        .field("markerWidth", &LevelsInfoProgress::markerWidth)
        .field("markersPadding", &LevelsInfoProgress::markersPadding);
    TypeRegistry::add<LevelMarker>("LevelMarker");
    // reviveTimeout counts only if set before ReviveScreen::onCreate, which copies it;
    // delayNoThanksBtnApear is read at each showing. The bar is not looked up by the screen
    // itself, and without it the countdown still runs, unseen.
    TypeRegistry::add<ReviveScreen>("ReviveScreen")
        .field("reviveTimeout", &ReviveScreen::reviveTimeout)
        .field("delayNoThanksBtnApear", &ReviveScreen::delayNoThanksBtnApear)
        .field("progressBarObject", &ReviveScreen::progressBarObject);
    TypeRegistry::add<RateUsWindow>("RateUsWindow")
        .field("firstTimeShowLevel", &RateUsWindow::firstTimeShowLevel)
        .field("showDelay", &RateUsWindow::showDelay);
    TypeRegistry::add<ActivePowerUpUI>("ActivePowerUpUI");
    TypeRegistry::add<BeesModeUI>("BeesModeUI");
    TypeRegistry::add<PowerUpBonusVFX>("PowerUpBonusVFX");
    TypeRegistry::add<AnimalLevelsProgressBar>("AnimalLevelsProgressBar")
        .field("segmentSize", &AnimalLevelsProgressBar::segmentSize);
    TypeRegistry::add<LevelProgressPoint>("LevelProgressPoint");
    // Statics outlast the screen objects, so these two classes have theirs reset with the run;
    // RateUsWindow's mark of having shown this session, for one, would otherwise carry over into
    // the next.
    wc::Engine::onRunReset("game.screens", [] {
        LevelCompleteScreen2::resetStatics();
        RateUsWindow::resetStatics();
    });
}

}  // namespace game
