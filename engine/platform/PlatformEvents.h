#pragma once
#include <SDL2/SDL_events.h>

namespace wc {

// What the system tells the game: quit, focus and background changes (which pause and
// resume the application), pointer and key input, window size.
class PlatformEvents {
public:
    // Drains the SDL queue; the platform system calls it at every frame's start.
    static void pump();
    // One event, as pump() treats it (tests feed events directly).
    static void handle(const SDL_Event& e);
};

}  // namespace wc
