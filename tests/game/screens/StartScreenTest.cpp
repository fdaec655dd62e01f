/*
 * Builds a 720 by 1280 start screen by hand and checks which touches begin the level. A press
 * starts it when it lands on no active control and nothing holds it back: a shop closed at most
 * five frames ago, an advertisement begun under two seconds ago, the loading overlay or the
 * consent popup. The tests build the screen with `make` and probe points with `pressStarts`, which
 * reads the static GameController::GameStarted while the finger is down. The last three check
 * which controls show and when the offers can be used.
 */
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/APIManager.h"
#include "game/hud/ButtonStated.h"
#include "game/services/GDPRPopUp.h"
#include "game/util/GameObjectHelper.h"
#include "game/cycle/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/cycle/GameStartLoadingOverlay.h"
#include "game/economy/Shop.h"
#include "game/screens/StartScreen.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

// Where the start screen's controls are, in screen pixels.
const wc::Vec2 kPowerUp{160, 300}, kBees{560, 300}, kShop{160, 1100}, kSettings{620, 1180}, kFree{360, 700};

class StartScreenTest : public ServicesGameTest {
protected:
    // A level controller and the start screen with its four controls and a decoration
    // that takes no touches, at level `level`.
    StartScreen* make(int level = 3) {
        // The level is set before the controller and the screen exist, because what the screen
        // shows depends on the level it finds when it starts.
        GameSettings::setCurLevel(level);
        wc::GameObject::create("GameController")->addComponent<GameController>();
        canvas = makeUI();
        wc::GameObject* screen = makeRect(canvas, "StartScreen", {0, 0}, {720, 1280})->gameObject();
        // Kept inactive while the children are added, so the StartScreen component becomes active
        // only once the whole tree it looks through is in place.
        screen->setActive(false);
        makeImage(screen, "Decor", {0, 0}, {720, 1280})->setRaycastTarget(false);
        offer(screen, "PowerUpBtn", kPowerUp);
        makeRect(screen->findChild("PowerUpBtn"), "BoostLabel")->gameObject()->addComponent<wc::Text>()->setText("BOOST");
        offer(screen, "BeesModeBtn", kBees);
        wc::GameObject* shop = button(screen, "ShopBtn", kShop);
        makeImage(shop, "Indicator", {50, 50}, {30, 30});
        button(screen, "SettingsBtn", kSettings);
        auto* s = screen->addComponent<StartScreen>();
        screen->setActive(true);
        step();
        return s;
    }
    wc::GameObject* button(wc::GameObject* parent, const char* name, wc::Vec2 at) {
        // Turns screen pixels into an offset from the middle of the 720 by 1280 canvas: kPowerUp
        // {160, 300} becomes {-200, -340}.
        wc::GameObject* go = makeImage(parent, name, at - wc::Vec2(360, 640), {160, 100})->gameObject();
        go->addComponent<wc::Button>();
        return go;
    }
    void offer(wc::GameObject* parent, const char* name, wc::Vec2 at) {
        wc::GameObject* go = button(parent, name, at);
        // Inactive until the three state objects are assigned, so ButtonStated never becomes
        // active with null states.
        go->setActive(false);
        auto* b = go->addComponent<ButtonStated>();
        b->normalState = makeRect(go, "Normal")->gameObject();
        b->pressedState = makeRect(go, "Pressed")->gameObject();
        b->disabledState = makeRect(go, "Disabled")->gameObject();
        go->setActive(true);
    }
    // A press that begins this frame at `p`, and its release.
    bool pressStarts(wc::Vec2 p) {
        press(p);
        // Read between press and release, so a start that came only with the release would not
        // count. The tests put the press they expect to start the level last, since a flag still
        // set would make a later press look like a start.
        bool started = GameController::GameStarted;
        release(p);
        return started;
    }
    wc::GameObject* canvas = nullptr;
};

TEST_F(StartScreenTest, AFreePressStartsTheLevelAndHidesTheScreen) {
    StartScreen* s = make();
    EXPECT_EQ(StartScreen::current(), s);
    EXPECT_TRUE(pressStarts(kFree));
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(StartScreenTest, PressesOnItsOwnControlsDoNotStartButOnAnInactiveOneDo) {
    StartScreen* s = make();
    for (wc::Vec2 p : {kPowerUp, kBees, kShop, kSettings}) EXPECT_FALSE(pressStarts(p)) << p.x << "," << p.y;
    // Touches through a decoration that takes none.
    EXPECT_EQ(s->mouseHitRectTransforms.size(), 6u);
    // With its button inactive, the point that was refused in the loop above counts as free
    // screen.
    GameObjectHelper::getChildByName(s->gameObject(), "BeesModeBtn")->setActive(false);
    // The press on the shop button opened the shop a moment ago.
    step(6);
    EXPECT_TRUE(pressStarts(kBees));
}

TEST_F(StartScreenTest, APressInTheFirstFiveFramesAfterTheShopClosedDoesNotStart) {
    StartScreen* s = make();
    wc::GameObject::create("Shop")->addComponent<Shop>();
    step();
    Shop::Open(true);
    step();
    // The counter stays at 0 while the shop is open and runs only after it closes.
    EXPECT_EQ(s->shopCloseElapsedFrames, 0);
    Shop::Close(true);
    // Four frames pass here and the press takes the fifth, the last one refused. The second round
    // steps five, so its press falls in the sixth.
    step(4);
    EXPECT_FALSE(pressStarts(kFree));  // the 5th frame
    Shop::Open(true);
    step();
    Shop::Close(true);
    step(5);
    EXPECT_TRUE(pressStarts(kFree));  // the 6th frame
}

TEST_F(StartScreenTest, APressUnderTwoSecondsAfterAnAdvertisementStartedDoesNotStart) {
    startAdsReady();
    make();
    ASSERT_TRUE(APIManager::ShowRewardedAd(nullptr, nullptr, "rewarded_power_up"));
    // The two seconds run from the showing, not from the closing: 0.5 s shown and 1 s closed make
    // 1.5 s, which is refused, and another 0.5 s reaches the limit.
    seconds(0.5f);
    ads().closeOverlay();
    seconds(1);
    EXPECT_FALSE(pressStarts(kFree));
    seconds(0.5f);
    EXPECT_TRUE(pressStarts(kFree));
}

TEST_F(StartScreenTest, NoStartWhileTheOverlayOrTheConsentPopupIsUp) {
    wc::GameObject::create("Overlay")->addComponent<GameStartLoadingOverlay>();
    make();
    EXPECT_FALSE(pressStarts(kFree));
    GameStartLoadingOverlay::Deactivate();
    step(3);
    wc::GameObject* popup = makeRect(canvas, "GDPR")->gameObject();
    popup->addComponent<GDPRPopUp>();
    GDPRPopUp::Activate(false, nullptr);
    EXPECT_FALSE(pressStarts(kFree));
    // Closed without a fade, the popup lets the very next press through, with no frames stepped
    // between.
    GDPRPopUp::Close(false);
    EXPECT_TRUE(pressStarts(kFree));
}

TEST_F(StartScreenTest, ThePowerUpOfferAndItsLabelDependOnTheFirstLevelOfTheRun) {
    struct Case {
        // The offer appears from level 3 and the label goes from level 5, so levels 3 and 4 are
        // the only ones with both.
        int level;
        bool offer, label;
    } cases[] = {{1, false, true}, {2, false, true}, {3, true, true}, {4, true, true}, {5, true, false}, {9, true, false}};
    for (const Case& c : cases) {
        // The first level belongs to the run, so each case needs a fresh run; otherwise the level
        // of the first case would decide the others. The new scene then takes the objects that
        // `make` creates.
        wc::Engine::resetRun();
        wc::SceneManager::createScene("Main");
        StartScreen* s = make(c.level);
        wc::GameObject* btn = GameObjectHelper::getChildByName(s->gameObject(), "PowerUpBtn");
        EXPECT_EQ(btn->activeSelf(), c.offer) << c.level;
        EXPECT_EQ(btn->findChild("BoostLabel")->activeSelf(), c.label) << c.level;
        EXPECT_TRUE(GameObjectHelper::getChildByName(s->gameObject(), "BeesModeBtn")->activeSelf());
    }
}

TEST_F(StartScreenTest, OffersAreDisabledUntilAnAdvertisementIsReady) {
    wc::GameObject::create("APIManager")->addComponent<APIManager>();
    StartScreen* s = make();
    step();
    EXPECT_TRUE(s->powerUpBtn->disabled());
    EXPECT_TRUE(s->beesModeBtn->disabled());
    consent().answer(true);
    // Initialization begins only after the consent answer and the load follows it, so the wait is
    // the sum of both times plus a small margin for the frames between.
    seconds(ads().config().initSeconds + ads().config().loadSeconds + 0.2f);
    EXPECT_FALSE(s->powerUpBtn->disabled());
    EXPECT_FALSE(s->beesModeBtn->disabled());
}

TEST_F(StartScreenTest, TheSettingsButtonShowsFromTheFirstFrameAndTheIndicatorStartsHidden) {
    StartScreen* s = make();
    EXPECT_TRUE(s->settingsBtn->gameObject()->activeSelf());
    EXPECT_FALSE(s->shopBtnIndicator->activeSelf());
    EXPECT_EQ(s->shopBtnObject()->name(), "ShopBtn");
}

}  // namespace
}  // namespace game::test
