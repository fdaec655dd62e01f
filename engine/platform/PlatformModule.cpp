/*
 * Owns the single game window and ties it to the application's screen size and the current render
 * surface, and hooks the event pump into the start of each frame.
 */
#include "engine/platform/PlatformModule.h"

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Window.h"

namespace wc {

namespace {
std::unique_ptr<Window> gWindow;
}

void installPlatform() {
    if (Engine::hasSystem("platform")) return;
    Engine::addSystem(Phase::FrameBegin, -100, "platform", [] { PlatformEvents::pump(); });
}

bool openWindow(int width, int height) {
    gWindow = Window::open("wildcall", width, height);
    if (!gWindow) return false;
    Application::setScreen(gWindow->width(), gWindow->height(), Application::screenDpi());
    RenderSurface::setCurrent(gWindow.get());
    return true;
}

void closeWindow() {
    // Runs before the reset so that no pointer to the destroyed window stays current; a different
    // surface set meanwhile is left alone.
    if (RenderSurface::current() == gWindow.get()) RenderSurface::setCurrent(nullptr);
    gWindow.reset();
}

}  // namespace wc
