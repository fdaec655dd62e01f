/*
 * Checks the in-game HUD: coin and key counters, the coin icon's punch, the restart button's
 * visibility and touches, and the world positions behind the fields. makeHud() builds the object
 * tree by hand and activates it last, so UIManager sets itself up from finished children. Tests
 * then change the saved counts, send game events or touch the screen, and read the resulting
 * texts, scales and active flags. Some checks need a frame in between, because the coin text and
 * the icon tween are read after a step.
 */
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/cycle/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/hud/UIManager.h"
#include "game/economy/BonusWindowController.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

class UIManagerTest : public ServicesGameTest {
protected:
    // The HUD: a 120x120 restart button at (660, 1220) with a 40x40 icon in its corner,
    // the coin field with its text and icon, the key field with its text.
    UIManager* makeHud(bool bonusWindow = false) {
        // The bonus window is created before the HUD and hidden at once. Its mere presence, even
        // inactive, is what makes the key field visible.
        if (bonusWindow) wc::GameObject::create("Bonus")->addComponent<BonusWindowController>()->gameObject()->setActive(false);
        wc::GameObject* canvas = makeUI();
        wc::GameObject* hud = makeRect(canvas, "HUD", {0, 0}, {720, 1280})->gameObject();
        // UIManager's references are not assigned here, so it has to find the button, texts and
        // icon by itself. The HUD stays inactive until those children exist.
        hud->setActive(false);
        wc::GameObject* restart = makeImage(hud, "IngameRestartBtn", {300, 580}, {120, 120})->gameObject();
        restart->addComponent<wc::Button>();
        makeImage(restart, "Icon", {-40, 40}, {40, 40});
        wc::GameObject* money = makeRect(hud, "MoneyFiled", {-200, 580}, {200, 60})->gameObject();
        makeRect(money, "MoneyTF")->gameObject()->addComponent<wc::Text>();
        makeImage(money, "MoneyIcon", {-80, 0}, {50, 50});
        wc::GameObject* keys = makeRect(hud, "KeysField", {0, 580}, {160, 60})->gameObject();
        makeRect(keys, "KeysTF")->gameObject()->addComponent<wc::Text>();
        auto* ui = hud->addComponent<UIManager>();
        hud->setActive(true);
        step();
        return ui;
    }
    static bool restartShown(UIManager* ui) { return ui->ingameRestartBtn->gameObject()->activeSelf(); }
};

TEST_F(UIManagerTest, CountersFollowTheSavedCounts) {
    GameSettings::setNumCoins(7);
    GameSettings::setNumKeys(2);
    UIManager* ui = makeHud();
    EXPECT_EQ(ui->moneyTF->text(), "7");
    EXPECT_EQ(ui->keysTF->text(), "2");
    GameSettings::AddCoins(5);
    // The coin text is read after a frame, while the key text below is read straight after each
    // call.
    step();
    EXPECT_EQ(ui->moneyTF->text(), "12");
    GameSettings::AddKeys(1);
    EXPECT_EQ(ui->keysTF->text(), "3");
    GameSettings::RemoveKey();
    EXPECT_EQ(ui->keysTF->text(), "2");
}

TEST_F(UIManagerTest, TheKeyCounterDrawsAboveTheHudAndShowsOnlyWithABonusWindow) {
    UIManager* without = makeHud();
    wc::Canvas* c = without->keysField->getComponent<wc::Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->overrideSorting());
    EXPECT_EQ(c->sortingOrder(), 2);
    EXPECT_FALSE(without->keysField->activeSelf());
    // The second HUD is built in a fresh run and scene so that the first cannot affect it. The
    // pointers taken above are not used after this.
    wc::Engine::resetRun();
    wc::SceneManager::createScene("Main");
    EXPECT_TRUE(makeHud(true)->keysField->activeSelf());
}

TEST_F(UIManagerTest, RepeatedCoinGainsNeverGrowTheIconPastOnePunch) {
    UIManager* ui = makeHud();
    wc::Transform* icon = ui->moneyIcon->transform();
    float biggest = 0;
    for (int i = 0; i < 12; ++i) {
        // Each call comes one frame after the last, while the earlier punch is still running. If
        // the punches added up, twelve of them would carry the scale past 1.17, the limit for a
        // single one.
        UIManager::AnimateAddMoney();
        step();
        biggest = std::max(biggest, icon->localScale().x);
        EXPECT_FLOAT_EQ(icon->localScale().x, icon->localScale().y);
    }
    EXPECT_LE(biggest, 1.17f + 1e-4f);
    EXPECT_GT(biggest, 1.f);
    // After the last call the icon needs time to settle. The scale must return to 1 and the tween
    // must be gone from the list, so that no leftover offset stays on the icon.
    seconds(0.3f);
    EXPECT_NEAR(icon->localScale().x, 1.f, 1e-5f);
    EXPECT_FALSE(wc::Tweens::isTweening("MoneyAddAnim"));
}

TEST_F(UIManagerTest, TheRestartButtonsIconIsAHudTouchButItsOwnRectangleIsNot) {
    // The restart button is hidden until the game starts, and a hidden icon could not receive the
    // first touch.
    makeHud()->onGameStarted();
    struct Case {
        wc::Vec2 at;
        bool hud;
    } cases[] = {{{620, 1260}, true}, {{690, 1190}, false}, {{100, 100}, false}};
    for (const Case& c : cases) {
        press(c.at);
        // The question is asked while the finger is down, between press and release.
        EXPECT_EQ(UIManager::IsUIClick(), c.hud) << c.at.x << "," << c.at.y;
        release(c.at);
    }
}

TEST_F(UIManagerTest, TheRestartButtonIsShownFromTheStartUntilTheEnd) {
    UIManager* ui = makeHud();
    EXPECT_FALSE(restartShown(ui));
    GameController::StartGame();
    EXPECT_TRUE(restartShown(ui));
    ui->onGameFinished(false);
    EXPECT_FALSE(restartShown(ui));
    ui->onRevive();
    EXPECT_TRUE(restartShown(ui));
}

TEST_F(UIManagerTest, ARestartClickDuringAFadeDoesNothing) {
    wc::GameObject::create("GameController")->addComponent<GameController>();
    UIManager* ui = makeHud();
    GameController::StartGame();
    FadeEffectSceneLoad::Fade("Main", wc::Color(0, 0, 0, 1), 2);
    // The test stops here if no fade is running, since a tap outside a fade would prove nothing
    // about the block.
    ASSERT_TRUE(FadeEffectSceneLoad::IsFading());
    tap({660, 1220});
    EXPECT_TRUE(restartShown(ui));
}

TEST_F(UIManagerTest, WorldPointsAreFiveUnitsBeforeTheCameraBehindTheFields) {
    wc::GameObject* camGo = wc::GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    wc::Camera* cam = camGo->addComponent<wc::Camera>();
    UIManager* ui = makeHud(true);
    const wc::Vec3 m = ui->moneyField->transform()->position();
    // The field's position is used as a screen point, with 5 as the depth in front of the camera.
    const wc::Vec3 want = cam->screenToWorldPoint({m.x, m.y, 5});
    const wc::Vec3 got = ui->getMoneyFieldWorldPos();
    EXPECT_NEAR(glm::distance(got, want), 0, 1e-4f);
    // The dot product with the forward direction measures depth along the view axis. The straight
    // distance to the camera would be more than 5 for a field away from the screen centre.
    EXPECT_NEAR(glm::dot(got - camGo->transform()->position(), camGo->transform()->forward()), 5, 1e-3f);
    // Despite its name, this getter returns the position of the coin icon, not of the text.
    EXPECT_EQ(ui->getMoneyTfPos(), ui->moneyIcon->transform()->position());
    EXPECT_NE(ui->getKeyFieldWorldPos(), wc::Vec3(0));
}

}  // namespace
}  // namespace game::test
