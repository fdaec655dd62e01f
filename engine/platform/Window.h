#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderSurface.h"

struct SDL_Window;

namespace wc {

// The game's window with its GL ES 3 context (through SDL): the screen the render
// system draws into while it is open.
class Window final : public RenderSurface {
public:
    // Null and one log line when there is no display or no GL ES 3.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height);
    // Whether a display to open windows on is there (on Linux: DISPLAY, WAYLAND_DISPLAY or
    // an explicit SDL_VIDEODRIVER).
    static bool displayAvailable();
    ~Window() override;

    int width() const override;
    int height() const override;
    unsigned framebuffer() const override { return 0; }
    void present() override;
    uint32_t id() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace wc
