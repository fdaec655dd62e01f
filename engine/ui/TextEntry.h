#pragma once
#include <string>

namespace wc {

// Typing into the focused input field. Where a window runs, SDL's text input delivers
// the typed text (started and stopped with the focus); without one (headless runs and
// tests) the digit keys type digits. Backspace and enter keys work either way.
class TextEntry {
public:
    static void begin();
    static void end();
    // Hands this frame's typing to the focused field; the interface system calls it after
    // the event system.
    static void frame();
    static void reset();

private:
    static inline bool sdl_ = false;  // SDL text input is on
    static inline std::string pending_;
};

}  // namespace wc
