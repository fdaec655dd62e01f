/*
 * Checks the cover that hides a scene change: it fades in, the scene loads behind it, and it fades
 * out and removes itself. The tests request a fade, step time and inspect the fader in whichever
 * scene holds it. Timing follows the multiplier: at 2 each half of the fade takes about half a
 * second. Refused requests, failed loads and the bar of the game's own template are covered too.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/cycle/FadeEffectSceneLoad.h"
#include "game/cycle/Fader.h"
#include "game/util/GameObjectHelper.h"
#include "game/settings/GameSettings.h"
#include "tests/support/game/CycleTest.h"

namespace game::test {
namespace {

using nlohmann::json;

class FadeTest : public CycleTest {
protected:
    void SetUp() override {
        CycleTest::SetUp();
        addScene("Level", levelRoots());
        loadNow("Level");
        step();
    }
    // Searches the root objects of all loaded scenes, not just the active one, and returns null
    // when no fader is left, which the tests use as proof that it is gone.
    static Fader* fader() {
        Fader* found = nullptr;
        wc::SceneManager::forEachLoadedScene([&](wc::Scene* s) {
            for (auto* r : s->rootObjects())
                if (!found) found = r->getComponent<Fader>();
        });
        return found;
    }
};

TEST_F(FadeTest, AtMultiplierTwoTheScreenIsCoveredHalfASecondAfterTheRequest) {
    FadeEffectSceneLoad::Fade("Level", wc::Color(0, 0, 0, 1), 2);
    ASSERT_NE(fader(), nullptr);
    wc::Ref<wc::CanvasGroup> group(fader()->gameObject()->getComponent<wc::CanvasGroup>());
    stepSeconds(0.25f);
    // At multiplier 2 the alpha rises by 2 per second, so 0.25 s gives 0.5. After 0.5 s it is
    // still just below 1, and two more frames complete it.
    EXPECT_NEAR(group->alpha(), 0.5f, 0.04f);
    stepSeconds(0.25f);
    EXPECT_LT(group->alpha(), 1);
    step(2);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(FadeEffectSceneLoad::IsFading());
}

TEST_F(FadeTest, TheSceneReloadsBehindTheCoverAndThePictureComesBack) {
    // The reloaded scene has an object of the same name, so only a reference to the old one can
    // show that it was destroyed.
    wc::Ref<wc::GameObject> oldController(wc::GameObject::find("GameController"));
    FadeEffectSceneLoad::Fade("Level", wc::Color(0, 0, 0, 1), 2);
    wc::Ref<Fader> f(fader());
    step();
    EXPECT_EQ(f->gameObject()->getComponent<wc::Image>()->color(), wc::Color(0, 0, 0, 1));
    // The load may start only once the cover is opaque, after about 0.5 s.
    stepSeconds(0.6f);
    EXPECT_TRUE(f->startedLoading);
    stepSeconds(0.2f);
    EXPECT_FALSE(oldController);
    EXPECT_TRUE(f->isFadeIn);
    stepSeconds(0.6f);
    EXPECT_FALSE(f);
    EXPECT_FALSE(FadeEffectSceneLoad::IsFading());
}

TEST_F(FadeTest, ASecondRequestWhileFadingIsRefused) {
    FadeEffectSceneLoad::Fade("Level", wc::Color(0, 0, 0, 1), 2);
    FadeEffectSceneLoad::Fade("Level", wc::Color(1, 1, 1, 1), 2);
    EXPECT_EQ(countProblems("Already Fading"), 1);
    int faders = 0;
    wc::SceneManager::forEachLoadedScene([&](wc::Scene* s) {
        for (auto* r : s->rootObjects()) faders += r->getComponent<Fader>() != nullptr;
    });
    EXPECT_EQ(faders, 1);
    // Black is the first request's colour, so the second neither replaced the fader nor recoloured
    // it.
    EXPECT_EQ(fader()->fadeColor, wc::Color(0, 0, 0, 1));
}

TEST_F(FadeTest, ASceneThatCannotLoadUncoversTheScreenAgain) {
    FadeEffectSceneLoad::Fade("NoSuchScene", wc::Color(0, 0, 0, 1), 2);
    // The failed load is reported once, and the cover still has to fade out, or the player would
    // be left with a black screen.
    stepSeconds(1.5f);
    EXPECT_EQ(countProblems("NoSuchScene"), 1);
    EXPECT_EQ(fader(), nullptr);
    EXPECT_FALSE(FadeEffectSceneLoad::IsFading());
}

TEST_F(FadeTest, WithoutATemplateTheCoverIsAPlainImageWithNoBar) {
    FadeEffectSceneLoad::Fade("Level", wc::Color(0, 0, 0, 1), 2);
    EXPECT_EQ(fader()->gameObject()->childCount(), 0);
    EXPECT_FALSE(fader()->progressFill);
}

TEST_F(FadeTest, TheGamesFaderTemplateFillsItsBarWithTheLoadAndHidesItOnceLoaded) {
    // The template path must be set before the fade is requested, because the fader is checked for
    // its bar right after the call.
    GameSettings::config()->levelsChangeFaderPrefab.setPath("UI/LevelsFader");

    FadeEffectSceneLoad::Fade("Level", wc::Color(0, 0, 0, 1), 2);
    Fader* f = fader();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->progressFill);
    EXPECT_GT(f->initProgressFillWidth, 0);
    EXPECT_FLOAT_EQ(f->progressFill->size().x, 0);
    wc::Ref<wc::GameObject> barObj(GameObjectHelper::getChildByName(f->gameObject(), "ProgressFill"));
    stepSeconds(0.55f);
    // Just after the load begins the bar already shows at least a fifth of its width.
    EXPECT_GE(f->progressFill->size().x, 0.2f * f->initProgressFillWidth - 0.01f);
    stepSeconds(0.2f);
    EXPECT_TRUE(f->isFadeIn);
    // The bar is hidden at full width, not reset, so both are checked.
    EXPECT_FLOAT_EQ(f->progressFill->size().x, f->initProgressFillWidth);
    EXPECT_FALSE(barObj->activeSelf());
}

}  // namespace
}  // namespace game::test
