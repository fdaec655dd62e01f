/*
 * Opens an SDL window with a GL ES 3 context and presents what is drawn into it. open() goes
 * through display check, video start, driver check, window and context in that order, and a
 * failure at any step undoes the earlier ones before returning null. A Window therefore holds both
 * handles and one hold on SDL's video, which its destructor gives back.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Gpu.h"

namespace wc {

bool Window::displayAvailable() {
#if defined(__linux__)
    // Without a display SDL falls back to drivers that draw nowhere and spin the CPU.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An SDL_VIDEODRIVER set to an empty string does not count as a choice of driver.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || (driver && *driver);
#else
    return true;
#endif
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height) {
    // Touches are touches and the mouse is the mouse: no synthesised doubles.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!displayAvailable()) {
        Log::error("window: no display (DISPLAY and WAYLAND_DISPLAY are unset)");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("window: no video (") + SDL_GetError() + ")");
        return nullptr;
    }
    const char* used = SDL_GetCurrentVideoDriver();
    // SDL can start successfully on a driver without visible output, so the driver it actually
    // picked is checked too. Video is already running here and must be quit before returning.
    if (used && (!std::strcmp(used, "offscreen") || !std::strcmp(used, "dummy") || !std::strcmp(used, "evdev"))) {
        Log::error(std::string("window: video driver \"") + used + "\" shows nothing");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the sky marks its pixels for a layer over it
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        Log::error(std::string("window: cannot open (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::error(std::string("window: no GL ES 3 context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, ctx);
    // The frame pacer keeps the rate; the swap must not block on its own.
    SDL_GL_SetSwapInterval(0);
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<Window> win(new Window());
    win->window_ = w;
    win->context_ = ctx;
    // Comes after the context has been made current, so GL calls are possible from here on.
    Gpu::contextCreated();
    return win;
}

// The context goes before its window, and video is released last because both need it. SDL counts
// the holds on a subsystem, so this quit pairs with the one successful init in open().
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    Gpu::contextLost();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The size is in drawable pixels, which on a high-DPI display can exceed the size the window was
// asked for.
int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::present() { SDL_GL_SwapWindow(window_); }

uint32_t Window::id() const { return SDL_GetWindowID(window_); }

}  // namespace wc
