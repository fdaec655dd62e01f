#include "engine/core/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "game/hud/MobileTopOffsetUI.h"
#include "tests/support/game/ServicesGameTest.h"

namespace game::test {
namespace {

class MobileTopOffsetUITest : public ServicesGameTest {
protected:
    // A canvas fitted to a 1080-wide reference, with a laid-out panel holding "Top",
    // "Coins" and "Other", and an outside object "Extra".
    wc::GameObject* make(int screenW, int screenH) {
        wc::Application::setScreen(screenW, screenH, 320);
        canvas = makeCanvas("Canvas", true);
        wc::GameObject* panel = makeRect(canvas->gameObject(), "Panel", {0, 0}, {1080, 1000})->gameObject();
        for (const char* n : {"Top", "Coins", "Other"}) makeRect(panel, n);
        extra = makeRect(canvas->gameObject(), "Extra")->gameObject();
        step();
        return panel;
    }
    // Adds the offset to the panel and runs it.
    void offset(wc::GameObject* panel) {
        auto* m = panel->addComponent<MobileTopOffsetUI>();
        m->offsetObjectChildsNames = " Top ,Coins,Missing";
        m->addonOffsetObjects = {extra, panel->findChild("Top")};
        step();
    }
    static float y(wc::GameObject* go) { return go->transform()->position().y; }
    wc::Canvas* canvas = nullptr;
    wc::GameObject* extra = nullptr;
};

struct RatioCase {
    int w, h;
    bool moves;
};

TEST_F(MobileTopOffsetUITest, MovesNamedChildrenAndExtrasOnceOnNarrowScreensOnly) {
    // 1080x2340 is about 0.46; 1080x1920 is 0.5625; 1080x2160 is exactly 0.5.
    for (RatioCase c : {RatioCase{1080, 2340, true}, RatioCase{1080, 1920, false}, RatioCase{1080, 2160, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        wc::GameObject* panel = make(c.w, c.h);
        float top = y(panel->findChild("Top")), coins = y(panel->findChild("Coins"));
        float other = y(panel->findChild("Other")), ex = y(extra);
        offset(panel);
        const float d = c.moves ? canvas->size().y * 0.035f * canvas->transform()->lossyScale().y : 0.f;
        EXPECT_NEAR(y(panel->findChild("Top")), top - d, 0.01f);
        EXPECT_NEAR(y(panel->findChild("Coins")), coins - d, 0.01f);
        EXPECT_NEAR(y(panel->findChild("Other")), other, 0.01f);
        EXPECT_NEAR(y(extra), ex - d, 0.01f);
        wc::Engine::destroyImmediate(canvas->gameObject());
    }
}

TEST_F(MobileTopOffsetUITest, OnATallPhoneTheOffsetIs3Point5PercentOfTheCanvasHeight) {
    wc::GameObject* panel = make(1080, 2340);
    wc::GameObject* top = panel->findChild("Top");
    float before = y(top);
    offset(panel);
    // 2340 canvas units high at a scale of 1: 81.9 pixels.
    EXPECT_NEAR(before - y(top), 81.9f, 0.01f);
}

}  // namespace
}  // namespace game::test
