/*
 * Turns queued SDL events into calls on the application and the input system. pump() takes events
 * in queue order and hands each to handle(), which switches on its type and converts keys,
 * positions and finger ids through the helpers above it. Nothing is stored here: the pause state
 * and screen size are read from Application whenever they are needed.
 */
#include "engine/platform/PlatformEvents.h"

#include <SDL2/SDL.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"

namespace wc {

namespace {
KeyCode keyOf(SDL_Keycode k) {
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    // SDL numbers the keypad 1 to 9 and puts 0 after 9, so 0 cannot join this range and has its
    // own case below. Both ranges rely on KeyCode keeping its digits consecutive.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return KeyCode(int(KeyCode::Keypad1) + (k - SDLK_KP_1));
    switch (k) {
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    default: return KeyCode::None;
    }
}

// One switch away can bring several events, such as focus lost and then minimized; only the first
// that changes the state reaches Application.
void pause(bool on) {
    if (Application::isPaused() != on) Application::pause(on);
}

// Window pixels (top-left origin) to screen pixels (bottom-left origin), at the pixel's centre.
Vec2 fromWindow(int x, int y) {
    // On a screen 1280 high, the top row y = 0 becomes 1279.5 and the bottom row y = 1279 becomes
    // 0.5.
    return {float(x) + 0.5f, float(Application::screenHeight() - y) - 0.5f};
}

// Fingers get ids from 1; the mouse is finger 0.
int fingerId(SDL_FingerID f) { return 1 + int(f & 0x3fffffff); }
}  // namespace

void PlatformEvents::pump() {
    // SDL's video is up only while something holds it, so a run without a window polls nothing.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void PlatformEvents::handle(const SDL_Event& e) {
    float w = float(Application::screenWidth()), h = float(Application::screenHeight());
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: Application::quit(); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: pause(true); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) pause(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) pause(false);
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Application::setScreen(e.window.data1, e.window.data2, Application::screenDpi());
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Mouse events that SDL makes out of touches carry this id; the finger cases already
        // report those touches.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            Input::feedPointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up, 0,
                               fromWindow(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::feedPointer(PointerEventType::Move, 0, fromWindow(e.motion.x, e.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        PointerEventType t = e.type == SDL_FINGERDOWN ? PointerEventType::Down
                             : e.type == SDL_FINGERUP ? PointerEventType::Up : PointerEventType::Move;
        // SDL gives finger positions as fractions of the window from the top left: (0.5, 0.25) on
        // 720x1280 becomes (360, 960).
        Input::feedPointer(t, fingerId(e.tfinger.fingerId), {e.tfinger.x * w, h - e.tfinger.y * h});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key repeats its down event; only the first press is passed on.
        if (!e.key.repeat) Input::feedKey(keyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
    default: break;
    }
}

}  // namespace wc
