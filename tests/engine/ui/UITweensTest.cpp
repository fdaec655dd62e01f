/*
 * Runs interface tweens on a canvas group and an image and checks their values part way, at the
 * end, after a kill and after their target is destroyed. A null target has to give an inactive
 * tween and one reported problem.
 */
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UITest.h"

namespace wc::test {
namespace {

class UITweensTest : public UITest {};

TEST_F(UITweensTest, FadesColoursAndFillsReachTheirEndsAndDieWithTheirTarget) {
    Canvas* canvas = makeCanvas();
    auto* group = canvas->gameObject()->addComponent<CanvasGroup>();
    Image* img = makeImage(canvas->gameObject(), "Fill");
    img->setType(ImageType::Filled);
    img->setFillAmount(0);
    UITweens::fade(group, 0.f, 0.5f).setEase(Ease::Linear);
    UITweens::fillAmount(img, 1.f, 1.f).setEase(Ease::Linear);
    UITweens::color(img, {1, 0, 0, 1}, 0.5f);
    step(15);  // a quarter second
    EXPECT_NEAR(group->alpha(), 0.5f, 0.05f);
    EXPECT_NEAR(img->fillAmount(), 0.25f, 0.05f);
    // 45 frames are 0.75 seconds, past the two half-second tweens but not the one-second fill.
    step(30);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_EQ(img->color(), Color(1, 0, 0, 1));
    step(20);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);

    UITweens::fade(img, 0.f, 1.f);
    // The earlier colour and fill tweens have ended, so the new fade is the one tween left to
    // kill.
    EXPECT_EQ(Tweens::kill(img), 1);
    UITweens::fade(img, 0.f, 1.f);
    Engine::destroy(img->gameObject());
    step(70);
    EXPECT_EQ(Tweens::activeCount(), 0);
    EXPECT_FALSE(UITweens::fade(static_cast<CanvasGroup*>(nullptr), 1.f, 1.f).isActive());
    EXPECT_EQ(countProblems("null component"), 1);
}

}  // namespace
}  // namespace wc::test
