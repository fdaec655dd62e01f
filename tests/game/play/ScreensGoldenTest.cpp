#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderSurface.h"
#include "engine/services/Services.h"
#include "engine/input/Input.h"
#include "game/characters/Character.h"
#include "game/cycle/GameController.h"
#include "game/economy/BonusWindowController.h"
#include "game/player/AnimalButton.h"
#include "game/settings/GameSettings.h"
#include "game/player/AnimalsEventsManager.h"
#include "game/screens/FailScreen.h"
#include "game/services/GDPRPopUp.h"
#include "game/screens/LevelCompleteScreen2.h"
#include "game/screens/RateUsWindow.h"
#include "game/screens/ReviveScreen.h"
#include "game/screens/StartScreen.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/game/PlayDriver.h"

namespace game::test {
namespace {

// The screens a player meets in the first levels, each against its stored picture at
// 360x640. `WILDCALL_UPDATE_GOLDEN=1 build/tests/test_game_play` writes them anew: look at
// tests/game/play/golden/ before committing them.
class ScreensGoldenTest : public PlayDriver {
protected:
    void SetUp() override {
        PlayDriver::SetUp();
        drawing = startDrawing(360, 640);
    }
    void expectScreen(const std::string& name) {
        ASSERT_TRUE(drawing) << "no offscreen GL ES 3 context";
        ASSERT_TRUE(drawFrame());
        wc::RenderSurface* s = wc::RenderSurface::current();
        std::vector<uint8_t> px;
        s->readPixels(px);
        ASSERT_NO_FATAL_FAILURE(wc::test::expectMatchesGolden(*s, px, "tests/game/play/golden/" + name + ".png", 50,
                                                              "wildcall-" + name + "-actual.png"));
    }
    template <class F> bool waitFor(F done, float seconds) {
        stepUntil(done, seconds);
        return done();
    }
    bool drawing = false;
};

TEST_F(ScreensGoldenTest, BootConsentAndStart) {
    wc::SceneManager::loadScene(0);
    step(3);
    expectScreen("boot");
    ASSERT_TRUE(waitFor([] { return GDPRPopUp::current() != nullptr; }, 8)) << "the interface scene";
    GDPRPopUp::Activate(false, nullptr);
    step(30);
    expectScreen("consent");
    ASSERT_TRUE(tapButton("AcceptBtn"));
    ASSERT_TRUE(waitFor([] { return StartScreen::current() && StartScreen::current()->gameObject()->activeInHierarchy(); }, 5))
        << "the start screen";
    step(30);
    expectScreen("start");
}

// What the hub reported: the first gorilla's ground hit.
class HitLog : public wc::Component {
public:
    int hits = 0;
    void onHit(CalledAnimal*) { ++hits; }
};

TEST_F(ScreensGoldenTest, PlayReviveAndFail) {
    bootTo(1);
    startLevel();
    auto* log = wc::GameObject::create("HitLog")->addComponent<HitLog>();
    AnimalsEventsManager::OnGorillaHitGround.add(log, &HitLog::onHit);
    animals = {AnimalType::Gorilla};
    ASSERT_TRUE(playMove());
    ASSERT_TRUE(waitFor([&] { return log->hits > 0; }, 4)) << "the gorilla's ground hit";
    step(10);
    expectScreen("gorilla");
    ASSERT_TRUE(waitFor([] { return ReviveScreen::current() && ReviveScreen::current()->gameObject()->activeInHierarchy(); }, 40)) << "the revive offer";
    step(40);
    expectScreen("revive");
    ASSERT_TRUE(waitFor([] { return FailScreen::IsActive(); }, 15)) << "the fail screen";
    step(40);
    expectScreen("fail");
}

TEST_F(ScreensGoldenTest, LevelCompleteWithFlyingCoins) {
    bootTo(1);
    startLevel();
    ASSERT_TRUE(playLevel(120));
    ASSERT_TRUE(waitFor([] { return LevelCompleteScreen2::IsActive(); }, 10)) << "the level-complete screen";
    ASSERT_TRUE(waitFor([] { return shown("NextBtn") != nullptr; }, 6)) << "the next button";
    step(30);
    expectScreen("level-complete");
    ASSERT_TRUE(tapButton("NextBtn", LevelCompleteScreen2::current()->gameObject()));
    step(20);
    expectScreen("coins-flying");
}

TEST_F(ScreensGoldenTest, RateUs) {
    bootTo(1);
    RateUsWindow::Show(nullptr);
    step(40);
    expectScreen("rate-us");
}

TEST_F(ScreensGoldenTest, TheElephantCharges) {
    bootTo(6);  // by level 6 the elephant and the eagle are freed
    startLevel();
    std::vector<Character*> enemies = targets();
    ASSERT_FALSE(enemies.empty());
    ASSERT_TRUE(select(AnimalType::Elephant));
    tap(*screenOf(aimOf(enemies[0])));
    step(40);
    expectScreen("elephant");
}

TEST_F(ScreensGoldenTest, TheEagleCarriesAPerson) {
    bootTo(6);
    startLevel();
    std::vector<Character*> enemies = targets();
    ASSERT_FALSE(enemies.empty());
    ASSERT_TRUE(select(AnimalType::Eagle));
    tap(*screenOf(aimOf(enemies[0])));
    step(80);
    expectScreen("eagle");
}

TEST_F(ScreensGoldenTest, BeesFlyFromTheHeldFinger) {
    bootTo(3);  // the forced bee-mode level opens with its notice
    ASSERT_TRUE(waitFor([] { return shown("OkBtn") != nullptr; }, 3)) << "the bee level's notice";
    step(30);
    expectScreen("bee-level");
    startLevel();
    std::vector<Character*> enemies = targets();
    ASSERT_FALSE(enemies.empty());
    const wc::Vec2 at = *screenOf(aimOf(enemies[0]));
    press(at);
    for (int i = 0; i < 50; ++i) {
        wc::Input::feedPointer(wc::PointerEventType::Move, 0, at);
        step();
    }
    wc::Input::feedPointer(wc::PointerEventType::Move, 0, at);
    expectScreen("bees");
    release(at);
}

TEST_F(ScreensGoldenTest, TheBonusWindowOpensAfterAWinWithThreeKeys) {
    GameSettings::setNumKeys(3);
    bootTo(1);
    startLevel();
    ASSERT_TRUE(playLevel(120));
    ASSERT_TRUE(waitFor([] { return BonusWindowController::current() && BonusWindowController::current()->isActive(); }, 10))
        << "the bonus window";
    step(40);
    expectScreen("bonus-window");
}

TEST_F(ScreensGoldenTest, ShopOverTheStartScreen) {
    bootTo(1);
    ASSERT_TRUE(tapButton("ShopBtn"));
    step(60);
    expectScreen("shop");
}

TEST_F(ScreensGoldenTest, Settings) {
    bootTo(1);
    ASSERT_TRUE(tapButton("SettingsBtn"));
    step(40);
    expectScreen("settings");
}

}  // namespace
}  // namespace game::test
