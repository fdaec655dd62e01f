/*
 * Feeds hand-made SDL events to the platform layer and checks what the application and input state
 * become. Pause and quit are read straight after each event, while pointer, touch and key results
 * are read after a frame has been stepped.
 */
#include "engine/platform/PlatformEvents.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/platform/PlatformModule.h"
#include "tests/support/EngineTest.h"

namespace wc {
namespace {

class PlatformEventsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installPlatform();
        installInput();
        // The size matters to the pointer test: finger positions are fractions of it, and y is
        // flipped against the height of 1280.
        Application::setScreen(720, 1280, 320);
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
};

TEST_F(PlatformEventsTest, FocusAndBackgroundPauseAndResumeOnce) {
    struct Case {
        Uint32 type;
        Uint8 window;
        bool paused;
    } cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},   {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
    };
    for (auto& c : cases) {
        SDL_Event e = c.type == SDL_WINDOWEVENT ? windowEvent(c.window) : SDL_Event{};
        if (c.type != SDL_WINDOWEVENT) e.type = c.type;
        PlatformEvents::handle(e);
        EXPECT_EQ(Application::isPaused(), c.paused);
    }
    SDL_Event q{};
    q.type = SDL_QUIT;
    PlatformEvents::handle(q);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(PlatformEventsTest, MouseAndFingersBecomeThePointerWithYUp) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 0;
    PlatformEvents::handle(e);
    step();
    EXPECT_TRUE(Input::pointerDown());
    // SDL counts y down from the top. The centre of pixel (100, 0) is (100.5, 0.5), which flips to
    // 1280 - 0.5 = 1279.5.
    EXPECT_EQ(Input::pointerPosition(), Vec2(100.5f, 1279.5f));
    e.type = SDL_MOUSEBUTTONUP;
    PlatformEvents::handle(e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    PlatformEvents::handle(f);
    step();
    EXPECT_EQ(Input::touchCount(), 2);  // the mouse's ended touch and the finger
    // The finger gives 0.5 * 720 = 360 across and (1 - 0.25) * 1280 = 960 up.
    EXPECT_EQ(Input::pointerPosition(), Vec2(360, 960));
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_KP_0;
    PlatformEvents::handle(k);
    step();
    EXPECT_TRUE(Input::keyDown(KeyCode::Keypad0));
}

}  // namespace
}  // namespace wc
